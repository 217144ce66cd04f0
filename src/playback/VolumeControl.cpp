/*
 * Defines VolumeControl's volume and balance handlers and its start-up and step calls; each
 * returns at once and changes nothing.
 */
#include "playback/VolumeControl.h"

#include "app/Context.h"
#include "app/TForm1.h"

void VolumeControl::ReadWaveVolume() {}

void VolumeControl::WriteWaveVolume() {}

void VolumeControl::VolChange() {}

void VolumeControl::BalChange() {}

void VolumeControl::startUp() {}

void VolumeControl::volumeStep() {}

void VolumeControl::balanceStep() {}
