#pragma once

#include <QStringList>

class App;

// `zenerosta FOLDER...` or `zenerosta FILE...`: the paths given on the command line are loaded
// into the full list as a drop of them would be, once the event loop runs, so that the main
// window shows first.
void loadCommandLinePaths(App& app, const QStringList& paths);
