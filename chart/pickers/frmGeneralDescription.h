#pragma once

#include "chart/pickers/GeneralDescriptionQuery.h"

#include <memory>
#include <QDialog>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The general row descriptions: list, search, add, change, delete, and hand the chosen text to
// the voucher editor named in the window's "Tag".
class frmGeneralDescription : public QDialog {
    Q_OBJECT
public:
    explicit frmGeneralDescription(QWidget* parent = nullptr);
    ~frmGeneralDescription() override;
    // Loads the list and runs the window modally.
    int showModal();

    // Shows New_C, Edit_C and Delete_C by the add, edit and delete rights of rMenu, Save_C and
    // Cancel_C only with both the add and the edit right.
    void SetFormButtons(const QString& rMenu);
    QString mode() const { return m_mode; }

    FlexGrid* FormDataGrid = nullptr;
    QGroupBox* FormFrame = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* New_C = nullptr;
    QPushButton* Edit_C = nullptr;
    QPushButton* Save_C = nullptr;
    QPushButton* Cancel_C = nullptr;
    QPushButton* Delete_C = nullptr;
    QPushButton* Search_C = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Return_c = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DescriptionReader reader() const;
    void activate();
    void LoadDescriptionList();
    void fillList(const QList<GeneralDescriptionRow>& rows);
    void FormatDescriptionGrid();
    void ShowDescriptionRow();
    void clearFields();
    void SetViewState(bool viewing);
    void focusNew();
    void onNew();
    void onEdit();
    void onCancel();
    void onSave();
    void onDelete();
    void onSearch();
    void onConfirm();
    void setGridRow(int row);
    bool handleKey(QObject* watched, QKeyEvent* e);
    QString askText(const QString& prompt, const QString& title);

    std::unique_ptr<GeneralDescriptionQuery> m_query;
    QString m_mode;
    QByteArray m_version;
    bool m_filling = false;
};
