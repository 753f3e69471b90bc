#pragma once
// The user that tests take for one who cannot write a folder: nobody when the
// tests run as root (as they do in CI), who could write anything, else the user
// running them, once the write bits of the folder are gone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace brov::test {

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

inline uid_t otherUser()
{
    return runningAsRoot() ? 65534 : ::geteuid();
}

// A folder, made when missing, that otherUser() may write.
inline void giveToOtherUser(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    if (runningAsRoot()) {
        EXPECT_EQ(::chown(folder.c_str(), otherUser(), otherUser()), 0) << folder;
    }
}

} // namespace brov::test
