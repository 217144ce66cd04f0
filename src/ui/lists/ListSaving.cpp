#include "lists/ListSaving.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "widgets/MessageBoxes.h"

void ListSaving::ListaMentBtnClick() {
    const auto save = [this](const SongListBox& list, const char* fileName, const QString& empty) {
        if (list.count() == 0)
            context_.boxes().warning(empty);
        else
            WriteListFile(context_.platform.listFolder + fileName, list.lines().lines());
    };
    try {
        save(*form_.BejovoListBox, "TLista.Zrl",
             QStringLiteral(" A teljes listában nincsenek file-ok ! "));
        save(*form_.KimenoListBox, "VLista.Zrl",
             QStringLiteral(" A válogatott listában nincsenek file-ok ! "));
    } catch (const ListFileError& error) {
        context_.boxes().error(QString::fromLocal8Bit(error.what()));
    }
}

void ListSaving::ListaTorolBtnClick() {
    MessageBoxes& boxes = context_.boxes();
    if (boxes.confirm(QStringLiteral(" Töröljük a válogatott listát ? ")) ==
        MessageBoxes::Answer::Yes) {
        form_.KimenoListBox->lines().clear();
        form_.statusTexts.setEmptySizeText();
    }
    if (boxes.confirm(QStringLiteral(" Töröljük a teljes listát ? ")) == MessageBoxes::Answer::Yes)
        form_.BejovoListBox->lines().clear();
}
