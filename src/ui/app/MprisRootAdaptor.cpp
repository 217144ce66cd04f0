#include "app/MprisRootAdaptor.h"

#include "app/TForm1.h"

MprisRootAdaptor::MprisRootAdaptor(QObject& service, TForm1& window)
    : QDBusAbstractAdaptor(&service), window_(window) {}

void MprisRootAdaptor::Raise() {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

// Asks as the Exit button does; queued, so that the question does not hold the caller's reply.
void MprisRootAdaptor::Quit() {
    QMetaObject::invokeMethod(&window_, &TForm1::KilepBtnClick, Qt::QueuedConnection);
}
