/*
 * Defines ListLoading's click handler; it returns without using the form or context.
 */
#include "lists/ListLoading.h"

#include "app/Context.h"
#include "app/TForm1.h"

void ListLoading::BetoltBtnClick()
{
}
