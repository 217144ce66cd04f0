#include "app/MprisService.h"

#include "app/MprisPlayerAdaptor.h"
#include "app/MprisRootAdaptor.h"
#include "app/TForm1.h"

#include <QCoreApplication>

MprisService::MprisService(TForm1& window, const QDBusConnection& bus) : bus_(bus) {
    // Children of this object, exported with it.
    new MprisRootAdaptor(*this, window);
    new MprisPlayerAdaptor(*this, window.playbackRemote(), bus_);
    if (bus_.isConnected())
        registerOnBus();
}

MprisService::~MprisService() {
    if (busName_.isEmpty())
        return;
    bus_.unregisterService(busName_);
    bus_.unregisterObject(kPath);
}

// The object comes before the name, so that a client that sees the name can call at once. A
// second running program takes the per-instance name that MPRIS provides for it.
void MprisService::registerOnBus() {
    if (!bus_.registerObject(kPath, this, QDBusConnection::ExportAdaptors))
        return;
    const QString instance =
        kName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    for (const QString& name : {kName, instance})
        if (bus_.registerService(name)) {
            busName_ = name;
            return;
        }
    bus_.unregisterObject(kPath);
}
