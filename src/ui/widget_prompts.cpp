// The widgets' answers to the core's questions.
#include "ui/widget_prompts.h"

#include "base/error_text.h"
#include "base/file_dialog_filter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace zentrel {

namespace {

// Marks the program busy for the scope, when there is a busy state to mark.
class OptionalBusy {
public:
    explicit OptionalBusy(BusyState* busy) {
        if (busy)
            scope_.emplace(*busy);
    }

private:
    std::optional<BusyState::Scope> scope_;
};

// The dialog offers the program's filter list, its first entry chosen.
void setFilters(QFileDialog& dialog, const QString& filter) {
    const QStringList filters = qtNameFilters(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
}

} // namespace

WidgetPrompts::WidgetPrompts(MessageBoxOptions boxOptions, std::function<bool()> closeAllInProgress)
    : boxOptions_(std::move(boxOptions)), closeAllInProgress_(std::move(closeAllInProgress)) {}

int WidgetPrompts::messageBox(const QString& text, int style) {
    MessageBoxOptions options = boxOptions_;
    options.closeAllInProgress = closeAllInProgress_ && closeAllInProgress_();
    // The window the user was in gets the keyboard back (a modeless dialog such as Replace
    // would otherwise lose it to the main window, the box's parent).
    const QPointer<QWidget> before = QApplication::activeWindow();
    const OptionalBusy busy(busy_);
    const int answer = zentrel::messageBox(text, style, options);
    if (before && before->isVisible())
        before->activateWindow();
    return answer;
}

void WidgetPrompts::beep() {
    QApplication::beep();
}

QStringList WidgetPrompts::askOpenFileNames(const OpenDialogRequest& request) {
    const OptionalBusy busy(busy_);
    QFileDialog dialog(boxOptions_.parent);
    dialog.setOptions(QFileDialog::Options(fileDialogOptions_));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setFilters(dialog, request.filter);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString WidgetPrompts::askSaveFileName(const SaveDialogRequest& request) {
    const OptionalBusy busy(busy_);
    QFileDialog dialog(boxOptions_.parent);
    dialog.setOptions(QFileDialog::Options(fileDialogOptions_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    setFilters(dialog, request.filter);
    // A name typed without an extension gets the default one; replacing a file is confirmed.
    dialog.setDefaultSuffix(request.defaultExtension);
    const QFileInfo initial(request.initialName);
    if (!request.initialName.isEmpty() && initial.isAbsolute())
        dialog.setDirectory(initial.absolutePath());
    else if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(initial.fileName());
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString chosen = dialog.selectedFiles().constFirst();
        // The folder must exist: a path typed into nowhere is refused and the dialog stays.
        if (QFileInfo(chosen).absoluteDir().exists())
            return chosen;
        messageBox(chosen + errorText(error::PathNotFound), style::Exclamation);
    }
}

} // namespace zentrel
