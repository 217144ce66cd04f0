/*
 * Picks the folder picker for loading or copying: the platform's own when set, otherwise a
 * folder-tree window.
 */
#include "app/Context.h"

#include "copy/TForm7.h"
#include "lists/TForm3.h"

FolderPicker& Context::loadPicker() const {
    return platform.loadPicker ? *platform.loadPicker : *forms.Form3;
}

FolderPicker& Context::copyPicker() const {
    return platform.copyPicker ? *platform.copyPicker : *forms.Form7;
}
