#!/usr/bin/env bash
bench/playback/run.sh "$1"
