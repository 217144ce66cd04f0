#include "windows/FileWindows.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "windows/TId3EditForm.h"
#include "windows/TInfoForm.h"

void FileWindows::InfoBtnClick() {
    if (form_.ElerLabel->path().empty())
        return;
    context_.forms.InfoForm->exec();
}

void FileWindows::Id3BtnClick() {
    if (form_.ElerLabel->path().empty())
        return;
    Look::set(form_.Id3Btn, QStringLiteral("BUTTON_HUGE"));
    context_.forms.Id3EditForm->exec();
}
