#pragma once
// The saved recipes: read from the recipes file when made (the starter
// recipes stand in for a missing or unreadable file), written off the GUI
// thread on request. The Pipelines tool, the command bar, the launcher
// exports, the quick panel and the overlay are handed this book.

#include <QObject>
#include <QString>

#include <filesystem>
#include <vector>

#include "TinkerdeskKit/Transforms/Recipe.h"

namespace tinkerdesk {

class RecipeBook final : public QObject {
    Q_OBJECT

public:
    // Reads the recipes file in the support folder; writes nothing.
    explicit RecipeBook(std::filesystem::path supportFolder, QObject* parent = nullptr);

    // Assigning does not write the file: saveRecipes() does.
    const std::vector<Recipe>& recipes() const { return recipes_; }
    void setRecipes(std::vector<Recipe> recipes);

    // The recipe named exactly so, else the first whose name matches
    // ignoring letter case, else nullptr. The pointer lasts until recipes
    // are next assigned.
    const Recipe* recipe(const QString& name) const;

    // Writes the recipes off the GUI thread, in call order. The result comes
    // back as recipesSaved() or recipesSaveFailed().
    void saveRecipes();
    // Whether the recipes file holds the recipes shown: read at start or
    // written since. False while the examples stand in for a missing or
    // unreadable file, which the first save keeps beside it as a backup.
    bool recipesLoadedFromFile() const { return recipesLoadedFromFile_; }
    // Where the recipes file lies.
    std::filesystem::path recipesLocation() const;
    // Blocks until every queued recipe write of the process has finished
    // (quit, tests).
    static void waitForRecipeWrites();

signals:
    void recipesChanged();
    void recipesSaved();
    // The recipe file could not be written; the message is for the user.
    void recipesSaveFailed(const QString& message);

private:
    std::filesystem::path supportFolder_;
    std::vector<Recipe> recipes_;
    bool recipesLoadedFromFile_ = false;
};

}  // namespace tinkerdesk
