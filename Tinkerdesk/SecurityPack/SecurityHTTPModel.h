#pragma once
// The HTTP reference tool's model: which table is shown, whether the
// unofficial status codes are listed, the header direction filter, and the
// entry the user selected. The search is the first line of the pack input;
// the tables are small, so the rows are found when asked, on the GUI
// thread.

#include <QString>

#include <optional>
#include <vector>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/HTTPReference.h"

namespace tinkerdesk {

enum class SecurityHTTPTab { status, headers };

class SecurityHTTPModel final : public SecurityPackModel {
    Q_OBJECT

public:
    // A query past this many characters is cut: nobody types a longer one,
    // and a pasted document must not be compared with every row.
    static constexpr qsizetype maxQueryLength = 200;

    explicit SecurityHTTPModel(PackToolState& base, QObject* parent = nullptr);

    SecurityHTTPTab tab() const { return tab_; }
    void setTab(SecurityHTTPTab tab);
    bool showUnofficial() const { return showUnofficial_; }
    void setShowUnofficial(bool show);
    // Nothing: every direction.
    std::optional<HTTPHeaderDirection> direction() const { return direction_; }
    void setDirection(std::optional<HTTPHeaderDirection> direction);
    std::optional<int> selectedCode() const { return selectedCode_; }
    void setSelectedCode(std::optional<int> code);
    const std::optional<QString>& selectedHeader() const { return selectedHeader_; }
    void setSelectedHeader(std::optional<QString> name);

    // The search: the input's first line, trimmed and cut.
    QString query() const;
    std::vector<const HTTPStatusCode*> statusRows() const;
    std::vector<const HTTPHeaderInfo*> headerRows() const;
    // The entry the card describes: the selected one while it is listed,
    // else the first listed.
    static const HTTPStatusCode* shownStatus(const std::vector<const HTTPStatusCode*>& rows, std::optional<int> selected);
    static const HTTPHeaderInfo* shownHeader(const std::vector<const HTTPHeaderInfo*>& rows,
                                             const std::optional<QString>& selected);

private:
    SecurityHTTPTab tab_ = SecurityHTTPTab::status;
    bool showUnofficial_ = true;
    std::optional<HTTPHeaderDirection> direction_;
    std::optional<int> selectedCode_;
    std::optional<QString> selectedHeader_;
};

}  // namespace tinkerdesk
