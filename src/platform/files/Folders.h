#pragma once
// The folders the program works in, and creating the missing folders of a path.
//
// lang/, fonts/, images/ and holidays/ are only read, from the program folder
// (files::programFolder()). What the program writes, config.ini and temp/ (the
// open theme's files), lies in the writable folder that writableFolder()
// decides on:
// - the program folder itself, when this user can write it and its temp/: the
//   build's program folder, a copy in the user's home;
// - otherwise, as for a system-wide install under /usr/local or /opt, the
//   user's data folder for the program, $XDG_DATA_HOME/brovantide/ (by default
//   ~/.local/share/brovantide/), made with its temp/ when missing. So every
//   user of such an install has a config.ini and a temp/ of their own, as
//   Windows keeps an older program's writes to its own folder in a store of
//   the user's. config.ini is read from there once it exists; until then the
//   program folder's config.ini gives the defaults the install ships.
// When the data folder cannot be made either, the program folder stays the
// writable folder, and each write there fails with its own error.

#include <string>

namespace brov::files {

// Creates every missing folder of path, outermost first. True when path is a folder
// afterwards. An empty path raises brov::Error "Unable to create directory", as it
// names no folder at all.
bool forceDirectories(const std::string& path);

// The folder that config.ini, temp/ and the lock of a run lie in, ending with
// "/". Decided once for each program folder (and each $XDG_DATA_HOME, $HOME).
const std::string& writableFolder();
// The writable folder's temp/, ending with "/".
std::string tempFolder();
// The config.ini to read: the writable folder's when it has one, else the
// program folder's.
std::string configFile();
// The config.ini to write: the writable folder's. When that folder has none
// yet, the program folder's is copied there first, so that a key written on
// its own (the language) keeps the shipped defaults beside it.
std::string writableConfigFile();

} // namespace brov::files
