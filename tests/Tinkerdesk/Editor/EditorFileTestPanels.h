#pragma once
// A presenter for the file commands that records every panel and answers it
// at once, so no test ever shows or waits on a dialog. Installed for the
// life of the object; the standard presenter comes back afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/EditorFileCommands.h"

namespace tinkerdesk::testing {

struct Question {
    QString text;
    QString informativeText;
    QStringList buttons;
};

class TestPanels final : public EditorFileCommands::Panels {
public:
    TestPanels() { EditorFileCommands::setPanels(this); }
    ~TestPanels() override { EditorFileCommands::setPanels(nullptr); }
    TestPanels(const TestPanels&) = delete;
    TestPanels& operator=(const TestPanels&) = delete;

    // Answers.
    QString chosenFile;        // empty: the open dialog is cancelled
    QString chosenSaveFile;    // empty: the save dialog is cancelled
    QStringList chosenFiles;   // empty: the open-several dialog is cancelled
    QString chosenFolder;      // empty: the folder dialog is cancelled
    bool confirms = true;
    std::optional<int> choice;  // nullopt: "Cancel"
    bool defaultAppOpens = true;

    // What was asked.
    std::vector<EditorFileCommands::Alert> alerts;
    std::vector<Question> questions;
    int chooseFileCount = 0;
    int chooseFilesCount = 0;
    int chooseFolderCount = 0;
    bool filesAllowedMultiple = false;
    QString folderPrompt;
    QString folderMessage;
    int beeps = 0;
    QString saveSuggestedName;
    QString saveTypeFilter;
    QStringList openedWithDefaultApp;

    void chooseFile(QWidget*, std::function<void(const QString&)> completion) override {
        ++chooseFileCount;
        if (!chosenFile.isEmpty()) completion(chosenFile);
    }
    void chooseSaveLocation(QWidget*, const QString& suggestedName, const QString& typeFilter,
                            std::function<void(const QString&)> completion) override {
        saveSuggestedName = suggestedName;
        saveTypeFilter = typeFilter;
        if (!chosenSaveFile.isEmpty()) completion(chosenSaveFile);
    }
    void chooseFiles(QWidget*, bool allowsMultiple, const QStringList&, const QString&, const QString&,
                     std::function<void(const QStringList&)> completion) override {
        ++chooseFilesCount;
        filesAllowedMultiple = allowsMultiple;
        if (!chosenFiles.isEmpty()) completion(chosenFiles);
    }
    void chooseFolder(QWidget*, const QString& prompt, const QString& message,
                      std::function<void(const QString&)> completion) override {
        ++chooseFolderCount;
        folderPrompt = prompt;
        folderMessage = message;
        if (!chosenFolder.isEmpty()) completion(chosenFolder);
    }
    void presentPanel(const EditorFileCommands::Alert& alert) override { alerts.push_back(alert); }
    bool confirm(const QString& text, const QString& informativeText, const QString& button) override {
        questions.push_back({text, informativeText, {button}});
        return confirms;
    }
    std::optional<int> choose(const QString& text, const QString& informativeText, const QStringList& buttons) override {
        questions.push_back({text, informativeText, buttons});
        return choice;
    }
    void beep() override { ++beeps; }
    bool openWithDefaultApplication(const QString& path) override {
        openedWithDefaultApp << path;
        return defaultAppOpens;
    }
};

inline QString writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

}  // namespace tinkerdesk::testing
