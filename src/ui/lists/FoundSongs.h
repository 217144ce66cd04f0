#pragma once

#include <string>
#include <vector>

class MessageBoxes;
class QString;
class SongListBox;
class TVarakozikForm;

// The end of a folder load, from the Load button or from outside: the lines found go to the end of
// the full list and its first line is selected; with no song in the list at all, the please-wait
// window gives way to the warning about mask.
void addFoundSongs(SongListBox& full, std::vector<std::string> lines, const QString& mask,
                   TVarakozikForm& wait, MessageBoxes& boxes);
