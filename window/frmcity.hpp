#pragma once

#include "location_list.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportView;

// What the choose-file command asks of a file-open dialog.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

// The program's one window: the settlement type, the generation file and the report.
class frmCity : public QWidget {
    Q_OBJECT

public:
    // Both seams are modal in the program; tests replace them so that nothing blocks.
    // The chooser gives nothing when the user cancels.
    using FileChooser = std::function<std::optional<QString>(QWidget*, const FileDialogRequest&)>;
    using WarningBox = std::function<void(QWidget*, const QString& title, const QString& text)>;

    explicit frmCity(QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser);
    void setWarningBox(WarningBox box);

    QString initDir() const { return szInitDir; }
    QString generationFile() const { return szGenerationFile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private slots:
    void cbLoadFile_Click();
    void Generate_Click();
    void ToClipboard_Click();

private:
    void Form_Load();
    void FileName_GotFocus();
    void centreOnScreen();
    void emptyReport();
    void showReport(const QString& text, const std::vector<double>& tabStopsInInches);

    FileChooser m_chooseFile;
    WarningBox m_showWarning;
    bool m_centredWithFrame = false;

    QString szInitDir;
    QString szGenerationFile;
    QByteArray m_defaultFileBytes;
    // The window's list, kept from run to run: a run's entries stay until the next run empties
    // it, and nothing reads them after a failed run.
    burg::EntryList Sorter;

    QLabel* CityPicture;
    QLabel* Label1;
    QLineEdit* FileName;
    QPushButton* cbLoadFile;
    QLabel* Label2;
    QComboBox* LocationType;
    QCheckBox* ShowNumbers;
    QPushButton* Generate;
    QPushButton* ToClipboard;
    ReportView* Text1;
};
