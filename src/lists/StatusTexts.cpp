#include "lists/StatusTexts.h"

#include "app/Context.h"
#include "app/TForm1.h"

void StatusTexts::setCountText()
{
}

void StatusTexts::computeSizeText()
{
}

void StatusTexts::setEmptySizeText()
{
}

void StatusTexts::UjraBtnClick()
{
}
