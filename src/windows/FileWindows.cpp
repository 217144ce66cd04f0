/*
 * Defines FileWindows' two button click handlers, InfoBtnClick and Id3BtnClick.
 */
#include "windows/FileWindows.h"

#include "app/Context.h"
#include "app/TForm1.h"

void FileWindows::InfoBtnClick()
{
}

void FileWindows::Id3BtnClick()
{
}
