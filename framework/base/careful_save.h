// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving a list of lines the way a careful editor saves.

#include <string>

class TStrings;

// Writes every line of `lines` followed by CR LF to `fileName`:
// - a symbolic link is followed, and the file it ends in is the one written, as far as
//   the kernel's link protection would follow it: in a sticky directory that others may
//   write (the system's temporary directory) only a link of the user's own or of the
//   directory's owner;
// - a file the user may not write is left as it is (EFCreateError), and so is a file of
//   another user in such a sticky directory (unless it is the directory owner's);
// - the user's own regular file with a single name, in a directory the user may write,
//   and a new file are written unnamed beside it and put in its place only when
//   complete, with the old file's permission bits and group: a failure, or the end of
//   the program at any moment, leaves the earlier file as it was;
// - any other file (another owner's, one with several names, one in a directory the
//   user may not write) is truncated and written in place, so that it keeps its owner,
//   its other names and its place;
// - a temporary name is only ever one that no file has, and no file is removed but the
//   save's own;
// - SIGHUP, SIGINT, SIGQUIT and SIGTERM wait until the save has ended, then take effect.
// Throws EFCreateError when the file cannot be created, EWriteError when writing
// fails. Every file operation goes through the file system in use (file_system.h).
void SaveLinesCarefully(const TStrings& lines, const std::string& fileName);
