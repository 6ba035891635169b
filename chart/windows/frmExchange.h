/*
 * Plugs the currency columns and their save check into the generic ChartWindow editor.
 */
#pragma once

#include "chart/windows/ChartWindow.h"

// Currencies.
class frmExchange : public ChartWindow {
    Q_OBJECT
public:
    explicit frmExchange(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
};
