#pragma once

#include <QString>

struct Platform;

// Puts the list files in the user's data folder, $XDG_DATA_HOME/zenerosta/ (by default
// ~/.local/share/zenerosta/), so that an installed program, whose own folder the user cannot
// write, keeps its lists. programFolder, where earlier versions kept them, is still read from.
void setListFolders(Platform& platform, const QString& programFolder);
