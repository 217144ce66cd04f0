#include "lists/StatusTexts.h"

#include "app/Context.h"
#include "app/StatusBar.h"
#include "app/TForm1.h"
#include "lists/GroupedNumber.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSizeText = QStringLiteral("A válogatott listában lévő file-ok mérete: ");

// The length of a file that opens for reading; a file that does not (missing, no right, no
// path) or that is no regular file adds nothing; a named pipe must not block the opening.
std::int64_t fileSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular ? static_cast<std::int64_t>(info.st_size) : 0;
}

} // namespace

void StatusTexts::setCountText() {
    form_.sStatusBar2->setPanelText(0,
                                    QStringLiteral("A válogatott listában lévő file-ok száma: %1")
                                        .arg(form_.KimenoListBox->count()));
}

void StatusTexts::computeSizeText() {
    std::int64_t total = 0;
    for (const std::string& line : form_.KimenoListBox->lines().lines())
        total += fileSize(LinePath(line));
    form_.sStatusBar2->setPanelText(1, kSizeText + QString::fromStdString(GroupedNumber(total)) +
                                           QStringLiteral(" byte"));
}

void StatusTexts::setEmptySizeText() {
    form_.sStatusBar2->setPanelText(1, kSizeText + QStringLiteral("0 byte"));
}

void StatusTexts::UjraBtnClick() {
    form_.KimenoListBox->setFocus();
    form_.KimenoListBox->update();
    setCountText();
    computeSizeText();
}
