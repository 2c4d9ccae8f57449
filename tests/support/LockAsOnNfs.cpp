/*
 * Emulates flock with a fcntl record lock over the whole file, turning the flock operation bits
 * into a lock type and a waiting or non-waiting call.
 */
#include "LockAsOnNfs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace testSupport
{
int lockAsOnNfs (int descriptor, int operation)
{
    const int flags = ::fcntl (descriptor, F_GETFL);
    if (flags < 0)
        return -1;

    if ((operation & LOCK_EX) != 0 && (flags & O_ACCMODE) == O_RDONLY)
    {
        errno = EBADF;
        return -1;
    }

    struct flock wholeFile {}; // from the start, length 0: to the end, however long
    wholeFile.l_whence = SEEK_SET;
    // LOCK_UN takes precedence over LOCK_EX, and any other operation takes a shared lock.
    wholeFile.l_type = (operation & LOCK_UN) != 0 ? F_UNLCK : (operation & LOCK_EX) != 0 ? F_WRLCK : F_RDLCK;

    if (::fcntl (descriptor, (operation & LOCK_NB) != 0 ? F_SETLK : F_SETLKW, &wholeFile) == 0)
        return 0;

    // fcntl reports a lock held elsewhere as EAGAIN or EACCES; both become flock's EWOULDBLOCK.
    if (errno == EAGAIN || errno == EACCES)
        errno = EWOULDBLOCK;
    return -1;
}
} // namespace testSupport
