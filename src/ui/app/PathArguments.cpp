#include "app/PathArguments.h"

#include "app/App.h"
#include "app/TForm1.h"

#include <QFileInfo>
#include <QTimer>

void loadCommandLinePaths(App& app, const QStringList& paths) {
    // Made absolute now: by the time they load, the working folder may have changed.
    QStringList absolute;
    for (const QString& path : paths)
        absolute.append(QFileInfo(path).absoluteFilePath());
    if (absolute.isEmpty())
        return;
    TForm1& window = app.mainWindow();
    QTimer::singleShot(0, &window, [&window, absolute] { window.loadPaths(absolute); });
}
