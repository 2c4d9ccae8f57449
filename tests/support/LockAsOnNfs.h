#pragma once

// A stand-in for flock that behaves as Linux's does on an NFS mount, where
// flock is taken as a whole-file POSIX lock through fcntl: an exclusive lock
// on a descriptor not open for writing (such as a folder's) fails with
// EBADF; otherwise the lock is an fcntl lock, held per process, and a lock
// another process holds fails with EWOULDBLOCK.

namespace testSupport
{
int lockAsOnNfs (int descriptor, int operation);
} // namespace testSupport
