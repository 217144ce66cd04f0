/*
 * Defines PlayerControl's button, list, seek-bar and timer handlers; each returns at once without
 * touching the form or context.
 */
#include "playback/PlayerControl.h"

#include "app/Context.h"
#include "app/TForm1.h"

void PlayerControl::PlayBtnClick()
{
}

void PlayerControl::BejovoListBoxDblClick()
{
}

void PlayerControl::BeallitBtnClick()
{
}

void PlayerControl::SeekBarChange()
{
}

void PlayerControl::timer1Step()
{
}

void PlayerControl::timer2Step()
{
}
