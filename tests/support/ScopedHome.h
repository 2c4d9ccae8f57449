#pragma once

#include <cstdlib>
#include <string>

namespace testSupport
{
// HOME pointed elsewhere for the scope, as the program would find it; the
// path is taken as bytes, so it may be one that is not UTF-8.
class ScopedHome
{
public:
    explicit ScopedHome (const std::string& path) : previous (std::getenv ("HOME"))
    {
        setenv ("HOME", path.c_str(), 1);
    }

    ~ScopedHome() { setenv ("HOME", previous.c_str(), 1); }

    ScopedHome (const ScopedHome&) = delete;
    ScopedHome& operator= (const ScopedHome&) = delete;

private:
    const std::string previous;
};
} // namespace testSupport
