/*
 * Declares the handler of the user's actions on the two list boxes and their check boxes. It holds
 * references to the current song, status texts and message boxes, so those objects must outlive
 * it. Each public method is meant for one widget event.
 */
#pragma once

class CurrentSong;
class MessageBoxes;
class PathLabel;
class QCheckBox;
class QKeyEvent;
class SongListBox;
class StatusTexts;

// Clicks, drag and drop, Delete, moves, the auto-advance pair and sorting of the two lists.
class SelectionEditing {
public:
    struct Controls {
        // The full list, the source that drops copy from.
        SongListBox* BejovoListBox;
        QCheckBox* TCheck;
        QCheckBox* TSort;
        // The selection, where drops, Delete and +/- act.
        SongListBox* KimenoListBox;
        QCheckBox* VCheck;
        QCheckBox* VSort;
        PathLabel* ElerLabel; // its hint names the song last clicked
    };

    SelectionEditing(const Controls& controls, CurrentSong& currentSong, StatusTexts& statusTexts,
                     MessageBoxes& boxes)
        : controls_(controls), currentSong_(currentSong), statusTexts_(statusTexts), boxes_(boxes) {
    }

    void BejovoListBoxClick();
    void KimenoListBoxClick();
    void KimenoListBoxDragOver();
    void KimenoListBoxDragDrop();
    void KimenoListBoxEndDrag();
    // Both key methods return true when they consumed the key, in the form SongListBox::keyHandler
    // takes.
    bool KimenoListBoxKeyDown(QKeyEvent* event);
    bool KimenoListBoxKeyPress(QKeyEvent* event);
    void TCheckClick();
    void VCheckClick();
    void TSortClick();
    void VSortClick();

private:
    void choose(const SongListBox& list);

    Controls controls_;
    CurrentSong& currentSong_;
    StatusTexts& statusTexts_;
    MessageBoxes& boxes_;
};
