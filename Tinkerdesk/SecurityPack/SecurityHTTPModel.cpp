/*
 * Holds the reference screen's choices and works out its rows from them. Each setter compares
 * first and emits changed() only on a real difference, so setting the same value again causes no
 * new refresh. The row functions keep no cache: they take the search from the pack input through
 * query() and search the tables at each call. The static functions then choose the entry to
 * describe from rows the caller already has.
 */
#include "Tinkerdesk/SecurityPack/SecurityHTTPModel.h"

#include <utility>

#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

SecurityHTTPModel::SecurityHTTPModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {}

void SecurityHTTPModel::setTab(SecurityHTTPTab tab) {
    if (tab_ == tab) return;
    tab_ = tab;
    emit changed();
}

void SecurityHTTPModel::setShowUnofficial(bool show) {
    if (showUnofficial_ == show) return;
    showUnofficial_ = show;
    emit changed();
}

void SecurityHTTPModel::setDirection(std::optional<HTTPHeaderDirection> direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    emit changed();
}

void SecurityHTTPModel::setSelectedCode(std::optional<int> code) {
    if (selectedCode_ == code) return;
    selectedCode_ = code;
    emit changed();
}

void SecurityHTTPModel::setSelectedHeader(std::optional<QString> name) {
    if (selectedHeader_ == name) return;
    selectedHeader_ = std::move(name);
    emit changed();
}

QString SecurityHTTPModel::query() const {
    const QString& text = input();
    // indexOf() gives -1 when there is no line break, and then the whole text is the line. The cut
    // comes before the trim, so leading spaces count toward the 200 characters.
    qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end < 0) end = text.size();
    return text.left(std::min(end, maxQueryLength)).trimmed();
}

std::vector<const HTTPStatusCode*> SecurityHTTPModel::statusRows() const {
    return HTTPReference::searchStatusCodes(query().toStdString(), showUnofficial_);
}

std::vector<const HTTPHeaderInfo*> SecurityHTTPModel::headerRows() const {
    return HTTPReference::searchHeaders(query().toStdString(), direction_);
}

// A selected code that the search has filtered out gives way to the first row but stays stored, so
// it is shown again once it is listed. Null comes back only for empty rows.
const HTTPStatusCode* SecurityHTTPModel::shownStatus(const std::vector<const HTTPStatusCode*>& rows,
                                                     std::optional<int> selected) {
    if (selected)
        for (const HTTPStatusCode* row : rows)
            if (row->code == *selected) return row;
    return rows.empty() ? nullptr : rows.front();
}

const HTTPHeaderInfo* SecurityHTTPModel::shownHeader(const std::vector<const HTTPHeaderInfo*>& rows,
                                                     const std::optional<QString>& selected) {
    if (selected) {
        const std::string name = selected->toStdString();
        for (const HTTPHeaderInfo* row : rows)
            if (row->name == name) return row;
    }
    return rows.empty() ? nullptr : rows.front();
}

}  // namespace tinkerdesk

#include "moc_SecurityHTTPModel.cpp"
