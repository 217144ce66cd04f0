/*
 * Defines ListSaving's two click handlers; each returns without using the form or context.
 */
#include "lists/ListSaving.h"

#include "app/Context.h"
#include "app/TForm1.h"

void ListSaving::ListaMentBtnClick()
{
}

void ListSaving::ListaTorolBtnClick()
{
}
