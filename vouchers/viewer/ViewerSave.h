#pragma once

#include "vouchers/voucher/VoucherSave.h"

#include <functional>
#include <optional>

class CConnection;

namespace vouchers {

// The payment orders a voucher row may refer to.
class PaymentOrders {
public:
    explicit PaymentOrders(CConnection& connection) : m_conn(connection) {}
    // The order's code; an empty optional inside when there is no such order; nothing when the
    // read failed (the connection keeps the error).
    std::optional<std::optional<QString>> payCode(const QString& number);

private:
    CConnection& m_conn;
};

// The viewer's save of the voucher it shows, through the editor's save (same procedures, same
// server checks, one transaction): the head is updated as the current user, rows carrying another
// voucher's id go in as new rows, and each row sends its payment order's code (0 for none); a row
// naming an order that does not exist is announced and still sent, with -1.
//
// The older note editor saves the same way, except that it also inserts a new note (`head.add`)
// and its head update keeps the issuer read at load.
class ViewerSave {
public:
    enum class Window { Viewer, OlderNoteEditor };
    ViewerSave(CConnection& connection, SaveUser user, Window window = Window::Viewer)
        : m_conn(connection), m_user(std::move(user)), m_window(window) {}

    // Told once per row whose payment order does not exist, just before it is sent.
    std::function<void(int row)> unknownPaymentOrder;
    std::function<void(int row, int rows)> progress;

    SaveOutcome save(const SaveHead& head, const QList<SaveRow>& rows, const QStringList& deletedRowIds,
                     int gridRows = 0);

private:
    CConnection& m_conn;
    SaveUser m_user;
    Window m_window;
};

} // namespace vouchers
