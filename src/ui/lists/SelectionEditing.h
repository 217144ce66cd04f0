#pragma once

class QKeyEvent;
class TForm1;
struct Context;

// Clicks, drag and drop, Delete, moves, the auto-advance pair and sorting of the two lists.
class SelectionEditing {
public:
    SelectionEditing(TForm1& form, Context& context) : form_(form), context_(context) {}

    void BejovoListBoxClick();
    void KimenoListBoxClick();
    void KimenoListBoxDragOver();
    void KimenoListBoxDragDrop();
    void KimenoListBoxEndDrag();
    bool KimenoListBoxKeyDown(QKeyEvent* event);
    bool KimenoListBoxKeyPress(QKeyEvent* event);
    void TCheckClick();
    void VCheckClick();
    void TSortClick();
    void VSortClick();

private:
    TForm1& form_;
    Context& context_;
};
