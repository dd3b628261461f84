#pragma once

#include "dialogs.hpp"
#include "path.hpp"

#include "location_list.hpp"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;
class ReportView;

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

    QString initDir() const { return szInitDir.text(); }
    QString generationFile() const { return szGenerationFile.text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void cbLoadFile_Click();
    void Generate_Click();
    void ToClipboard_Click();

private:
    // The constructor's steps besides Form_Load and fitPlainControls; createControls takes the
    // six after it, in their order.
    void setUpWindow();
    void createControls();
    void createPicture();
    void createFileControls();
    void createTypeControls();
    void createNumbersBox();
    void createCommandButtons();
    void createReportView();
    void orderTabs();
    void connectCommands();
    void focusFileBox();

    void Form_Load();
    void FileName_GotFocus();
    void chooseGenerationFile();
    void fitPlainControls();
    void showCityPicture();
    void centreOnScreen();
    void keepFramedCentringPending();

    FileChooser m_chooseFile;
    WarningBox m_showWarning;
    bool m_centredWithFrame = false;
    // The native window whose screen the picture follows; Qt makes it when the window first shows.
    QPointer<QWindow> m_screenWatched;

    // The start-up folder, and the file that the box names, which follows the box's text.
    Path szInitDir;
    Path szGenerationFile;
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
