#include "app/ListFolders.h"

#include "app/Platform.h"

#include <QFile>
#include <QStandardPaths>

namespace {

std::string folderPath(const QString& folder) {
    return QFile::encodeName(folder).toStdString() + "/";
}

} // namespace

void setListFolders(Platform& platform, const QString& programFolder) {
    // The generic location gives the same folder whatever the application's name.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    platform.listFolder = folderPath(data + QStringLiteral("/zenerosta"));
    platform.oldListFolder = folderPath(programFolder);
}
