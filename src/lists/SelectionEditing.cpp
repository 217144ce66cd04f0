/*
 * Defines SelectionEditing's click, drag, key, check and sort handlers. Each returns at once
 * without touching the form or the context, and both key handlers return false whatever event they
 * get.
 */
#include "lists/SelectionEditing.h"

#include "app/Context.h"
#include "app/TForm1.h"

#include <QKeyEvent>

void SelectionEditing::BejovoListBoxClick()
{
}

void SelectionEditing::KimenoListBoxClick()
{
}

void SelectionEditing::KimenoListBoxDragOver()
{
}

void SelectionEditing::KimenoListBoxDragDrop()
{
}

void SelectionEditing::KimenoListBoxEndDrag()
{
}

bool SelectionEditing::KimenoListBoxKeyDown(QKeyEvent* event)
{
    return false;
}

bool SelectionEditing::KimenoListBoxKeyPress(QKeyEvent* event)
{
    return false;
}

void SelectionEditing::TCheckClick()
{
}

void SelectionEditing::VCheckClick()
{
}

void SelectionEditing::TSortClick()
{
}

void SelectionEditing::VSortClick()
{
}
