#include "VantrellUI/VantrellAbout.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

namespace VantrellAbout {

QString versionText(const VantrellBundleInfo& info) {
    const QString marketing = info.marketingVersion.value_or(QStringLiteral("1.0"));
    // A missing marketing version counts as 1.0 before the comparison: build 7 alone gives
    // "Version 1.0 (7)", build 1.0 alone gives "Version 1.0". The two-argument arg fills both
    // places in one pass, so a %2 inside a version is not expanded again.
    if (info.build && *info.build != marketing)
        return QStringLiteral("Version %1 (%2)").arg(marketing, *info.build);
    return QStringLiteral("Version ") + marketing;
}

std::vector<VantrellHelpLink> rowLinks(const QString& appID, const QString& appName) {
    std::vector<VantrellHelpLink> links = VantrellHelpLink::all(appID, appName);
    const QUrl home = VantrellLinks::home();
    // Matched by address, so the home link goes whatever its title is.
    std::erase_if(links, [&](const VantrellHelpLink& link) { return link.url == home; });
    return links;
}

}  // namespace VantrellAbout

namespace {

constexpr qreal secondaryOpacity = 0.55;
constexpr qreal tertiaryOpacity = 0.3;

// A short link in the row's tint: the secondary text colour, underlined
// while the pointer is on it.
class AboutLink final : public QAbstractButton {
public:
    AboutLink(const VantrellHelpLink& link, std::function<void(const QUrl&)> open, QWidget* parent)
        : QAbstractButton(parent), url_(link.url) {
        setText(link.shortTitle);
        setAccessibleName(link.shortTitle);
        setFont(VantrellType::font(VantrellType::Style::footnote));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // Tab can focus the link but a click does not, so the underline that paintEvent draws for
        // focus does not stay behind after a mouse click.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [this, open = std::move(open)] { open(url_); });
    }

    const QUrl& url() const { return url_; }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
    }

protected:
    void enterEvent(QEnterEvent* event) override {
        hovering_ = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        hovering_ = false;
        update();
        QAbstractButton::leaveEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont f = font();
        f.setUnderline(hovering_ || hasFocus());
        painter.setFont(f);
        QColor tint = palette().color(QPalette::WindowText);
        tint.setAlphaF(static_cast<float>(isDown() ? 0.8 : secondaryOpacity));
        painter.setPen(tint);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QUrl url_;
    bool hovering_ = false;
};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), VantrellThemeColor::resolve(VantrellThemeToken::separator, this));
    }
};

// Plain text keeps angle brackets in a name or descriptor from being read as markup. Word wrap
// makes a label's height depend on its width, which sizeHint has to allow for.
QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

VantrellAboutView::VantrellAboutView(QString appName, QString descriptor, QWidget* parent)
    : VantrellAboutView(std::move(appName), std::move(descriptor), &VantrellAppIdentity::bundleInfo, parent) {}

VantrellAboutView::VantrellAboutView(QString appName, QString descriptor, InfoSource info, QWidget* parent)
    : QWidget(parent), appName_(std::move(appName)), info_(std::move(info)) {
    // Margins of 28 on both sides leave 340 - 56 = 284 for the content, the width at which long
    // labels wrap.
    setFixedWidth(VantrellAbout::width);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(28, 28, 28, 28);
    stack->setSpacing(10);

    stack->addWidget(new VantrellAppIconView(96, this), 0, Qt::AlignHCenter);

    name_ = centred(new QLabel(appName_, this));
    name_->setFont(VantrellType::spec(VantrellType::Style::title).withWeight(VantrellFontWeight::semibold).font());
    stack->addWidget(name_);

    descriptor_ = centred(new VantrellSecondaryLabel(descriptor, secondaryOpacity, this));
    descriptor_->setFont(VantrellType::font(VantrellType::Style::body));
    stack->addWidget(descriptor_);

    version_ = centred(new VantrellSecondaryLabel(QString(), secondaryOpacity, this));
    version_->setFont(VantrellType::spec(VantrellType::Style::footnote).withDesign(VantrellFontDesign::monospaced).font());
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    stack->addWidget(version_);

    stack->addSpacing(4);
    stack->addWidget(new Divider(this));
    stack->addSpacing(4);

    // Holds AboutLink buttons and no other widget: links lists its children and refresh casts them
    // without a check.
    linkRow_ = new QWidget(this);
    linkLayout_ = new QHBoxLayout(linkRow_);
    linkLayout_->setContentsMargins(0, 0, 0, 0);
    linkLayout_->setSpacing(12);
    stack->addWidget(linkRow_, 0, Qt::AlignHCenter);

    copyright_ = centred(new VantrellSecondaryLabel(QString(), tertiaryOpacity, this));
    copyright_->setFont(VantrellType::font(VantrellType::Style::caption));
    stack->addWidget(copyright_);

    // Comes last because it writes to the labels and fills the row made above.
    refresh();
}

QList<QWidget*> VantrellAboutView::links() const {
    return linkRow_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void VantrellAboutView::refresh() {
    const VantrellBundleInfo info = info_ ? info_() : VantrellBundleInfo{};
    version_->setText(VantrellAbout::versionText(info));
    copyright_->setText(info.copyright.value_or(QString()));
    copyright_->setVisible(info.copyright.has_value());

    const std::vector<VantrellHelpLink> wanted = VantrellAbout::rowLinks(VantrellAppIdentity::appID(), appName_);
    const QList<QWidget*> shown = links();
    // The same addresses in the same order keep the present buttons, and with them the keyboard
    // focus. A differing count skips the loop, so wanted is not read past its end.
    bool same = shown.size() == static_cast<qsizetype>(wanted.size());
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = static_cast<AboutLink*>(shown[i])->url() == wanted[static_cast<std::size_t>(i)].url;
    if (same) return;
    // Deleted at once, not later: this takes a button out of the row and its layout, so links does
    // not return old and new buttons together.
    for (QWidget* old : shown) delete old;
    for (const VantrellHelpLink& link : wanted) {
        // The opener is looked up at the click, so one set later counts.
        auto open = [this](const QUrl& url) {
            if (linkOpener_) linkOpener_(url);
            else VantrellWorkspace::open(url);
        };
        linkLayout_->addWidget(new AboutLink(link, open, linkRow_));
    }
}

QSize VantrellAboutView::sizeHint() const {
    // The wrapped labels give the layout a height for width, so it is asked at the real 340; its
    // plain size hint may assume another width.
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(VantrellAbout::width)
                                                     : layout()->sizeHint().height();
    return {VantrellAbout::width, height};
}

}  // namespace vantrell

#include "moc_VantrellAbout.cpp"
