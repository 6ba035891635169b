#include "vouchers/VoucherWindows.h"

#include "core/MainWindow.h"
#include "vouchers/browse/frmAccountMasterV1.h"
#include "vouchers/editor/frmAccountDetail.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/frmAccountMastern.h"
#include "vouchers/viewer/frmAccountdetailn.h"
#include "vouchers/voucher/EditorGlobals.h"

#include "core/widgets/JalaliDateControl.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// The list's new and edit commands open the one editor as a child of the main window.
void openVoucherEditor(frmAccountMaster& list, const VoucherEditorRequest& r) {
    frmAccountDetail* editor = frmAccountDetail::instance();
    if (!editor) {
        auto* main = qobject_cast<MainWindow*>(list.window());
        editor = new frmAccountDetail;
        if (main)
            main->addChildWindow(editor);
        else
            editor->setAttribute(Qt::WA_DeleteOnClose);
    }
    editor->setListWindow(&list);
    if (r.add) {
        editor->newVoucher(r.docDate);
    } else {
        gEditDocKey = r.editLock;
        editor->Listid = r.listId;
        editor->AddFlag = false;
        editor->SetList();
        editor->lblStatus->setText(r.status);
        editor->save_c->setVisible(r.editLock.isEmpty());
        editor->SetFormButtons(QStringLiteral("mnu22"));
    }
    QWidget* shown = editor->parentWidget() ? editor->parentWidget() : editor;
    shown->show();
    editor->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
        sub->mdiArea()->setActiveSubWindow(sub);
    editor->activateWindow();
    editor->DocDate->setFocus();
}

// The older note list's new and edit commands open the one older note editor.
void openOlderNoteEditor(frmAccountMastern& list, const VoucherEditorRequest& r) {
    frmAccountdetailn* editor = frmAccountdetailn::obtain(&list);
    editor->setListWindow(&list, &list);
    if (r.add) {
        editor->DocDate->setText(r.docDate);
        editor->AddFlag = true;
        editor->Listid = 0;
        editor->BlankGrid();
        editor->Delete_c->setEnabled(false);
    } else {
        editor->AddFlag = false;
        editor->Listid = r.listId;
        editor->SetList();
        editor->lblStatus->setText(r.status);
        editor->Delete_c->setEnabled(true);
    }
    editor->showViewer();
}

} // namespace

void registerVoucherWindows() {
    frmAccountMaster::openEditor = openVoucherEditor;
    frmAccountMastern::openEditor = openOlderNoteEditor;
    frmAccountMastern::importNote = [](frmAccountMastern& list) {
        frmAccountdetailn::ImportNoteFile(&list, &list);
    };
    MainWindow::registerMenuWindow(QStringLiteral("mnu22"), [] {
        auto* w = new frmAccountMaster;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu32"), [] {
        auto* w = new frmAccountMasterV1;
        w->load();
        return w;
    });
}
