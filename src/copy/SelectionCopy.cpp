/*
 * Holds the click handler of the selection's copy button.
 */
#include "copy/SelectionCopy.h"

#include "app/Context.h"
#include "app/TForm1.h"

void SelectionCopy::FileCopyBtnClick()
{
}
