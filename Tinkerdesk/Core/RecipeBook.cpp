#include "Tinkerdesk/Core/RecipeBook.h"

#include <QByteArray>
#include <QPointer>
#include <QThreadPool>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "Tinkerdesk/Core/WorkQueues.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk {

namespace {

// One serial queue for every recipe write of the process, so writes land in
// call order and quitting can wait for them.
QThreadPool& recipesQueue() {
    static QThreadPool* pool = makeSerialQueue(QStringLiteral("app.vantrell.tinkerdesk.recipes"));
    return *pool;
}

// A name for a copy of the unreadable recipes file that no earlier copy has.
std::filesystem::path backupLocation(const std::filesystem::path& location) {
    std::error_code error;
    std::filesystem::path candidate = location;
    candidate += ".backup";
    for (int number = 2; std::filesystem::exists(candidate, error); ++number) {
        candidate = location;
        candidate += ".backup-" + std::to_string(number);
    }
    return candidate;
}

struct RecipeWriteOutcome {
    bool saved = false;
    QString message;  // why it failed, for the user
};

// Writes the recipes, first keeping a copy of a file that is there but
// cannot be read as recipes: that file may be a newer version's or a
// hand-edited one, and the user would lose it to the rewrite.
RecipeWriteOutcome writeRecipes(const std::vector<Recipe>& recipes, const std::filesystem::path& location) {
    std::error_code error;
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(location, error));
    if (present && !RecipeStore::read(location)) {
        const std::optional<std::string> bytes = SecureFile::read(location);
        if (!bytes)
            return {false, QStringLiteral("The recipes file “%1” could not be read, so it was kept and your recipes "
                                          "were not saved.")
                               .arg(QString::fromStdString(location.string()))};
        const auto copied = SecureFile::write(bytesOf(*bytes), backupLocation(location));
        if (!copied)
            return {false, QStringLiteral("The unreadable recipes file could not be kept as a backup, so your recipes "
                                          "were not saved. %1")
                               .arg(QString::fromStdString(copied.error().message))};
    }
    const auto saved = RecipeStore::save(recipes, location);
    if (!saved) return {false, QString::fromStdString(saved.error().message)};
    return {true, {}};
}

}  // namespace

RecipeBook::RecipeBook(std::filesystem::path supportFolder, QObject* parent)
    : QObject(parent), supportFolder_(std::move(supportFolder)) {
    std::optional<std::vector<Recipe>> loaded = RecipeStore::load(recipesLocation());
    // Without a file the starter recipes are shown, never written: the
    // user's file (if any) stays as it is until a save, which first keeps a
    // copy of it.
    recipesLoadedFromFile_ = loaded.has_value();
    recipes_ = RecipeStore::offered(std::move(loaded));
}

void RecipeBook::setRecipes(std::vector<Recipe> recipes) {
    recipes_ = std::move(recipes);
    emit recipesChanged();
}

const Recipe* RecipeBook::recipe(const QString& name) const {
    const QByteArray bytes = name.toUtf8();
    const std::string wanted(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (const Recipe& recipe : recipes_)
        if (recipe.name == wanted) return &recipe;
    const std::string lowered = Unicode::lowercased(wanted);
    for (const Recipe& recipe : recipes_)
        if (Unicode::lowercased(recipe.name) == lowered) return &recipe;
    return nullptr;
}

std::filesystem::path RecipeBook::recipesLocation() const { return RecipeStore::location(supportFolder_); }

void RecipeBook::saveRecipes() {
    QPointer<RecipeBook> self(this);
    recipesQueue().start([self, snapshot = recipes_, location = recipesLocation()] {
        RecipeWriteOutcome outcome = writeRecipes(snapshot, location);
        onGuiThread([self, outcome = std::move(outcome)] {
            if (!self) return;
            if (outcome.saved) {
                self->recipesLoadedFromFile_ = true;
                emit self->recipesSaved();
            } else {
                emit self->recipesSaveFailed(outcome.message);
            }
        });
    });
}

void RecipeBook::waitForRecipeWrites() { recipesQueue().waitForDone(); }

}  // namespace tinkerdesk

#include "moc_RecipeBook.cpp"
