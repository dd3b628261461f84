#include "fontmessages.hpp"

#include <QLatin1StringView>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's font and script messages: those of its font categories, and the one that its font engine
// writes in no category.
bool aboutFonts(const QMessageLogContext& context, const QString& message) {
    const QLatin1StringView category(context.category != nullptr ? context.category : "");
    return category.startsWith(QLatin1StringView("qt.text.font")) ||
           category.startsWith(QLatin1StringView("qt.qpa.fonts")) ||
           message.trimmed().startsWith(QLatin1StringView("OpenType support missing for"));
}

void quietAboutFonts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && aboutFonts(context, message)) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

void keepFontMessagesQuiet() {
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(quietAboutFonts);
    }
}
