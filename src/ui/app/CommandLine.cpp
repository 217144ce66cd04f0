#include "app/CommandLine.h"

#include "app/App.h"
#include "app/TForm1.h"

#include <QFileInfo>
#include <QTimer>

void loadCommandLinePaths(App& app, const QStringList& arguments) {
    // Made absolute now: by the time they load, the working folder may have changed.
    QStringList paths;
    for (const QString& argument : arguments.mid(1))
        paths.append(QFileInfo(argument).absoluteFilePath());
    if (paths.isEmpty())
        return;
    TForm1& window = app.mainWindow();
    QTimer::singleShot(0, &window, [&window, paths] { window.loadPaths(paths); });
}
