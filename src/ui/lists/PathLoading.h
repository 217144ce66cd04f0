#pragma once

#include "widgets/LazyWindow.h"

#include <QStringList>

class MessageBoxes;
class SongListBox;
class TVarakozikForm;

// Folders and files given from outside the window, on the command line or dropped from a file
// manager onto the full list: loaded as the Load button's MP3 choice loads a picked folder.
class PathLoading {
public:
    struct Controls {
        SongListBox* BejovoListBox;
    };

    PathLoading(const Controls& controls, const LazyWindow<TVarakozikForm>& VarakozikForm,
                MessageBoxes& boxes)
        : controls_(controls), VarakozikForm_(VarakozikForm), boxes_(boxes) {}

    // Appends the MP3 files below each folder, and each MP3 or WAV file itself, to the full list.
    // Anything else is passed over.
    void loadPaths(const QStringList& paths);

private:
    Controls controls_;
    const LazyWindow<TVarakozikForm>& VarakozikForm_;
    MessageBoxes& boxes_;
};
