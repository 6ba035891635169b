#pragma once

class QWidget;

// Closes the session's fiscal year when it holds no note and no voucher without a final number,
// after asking; the refusal names what is left. The login's closed flag follows.
void closeFiscalYear(QWidget* parent = nullptr);
