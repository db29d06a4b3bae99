#include "CommandLine.h"

#include "DocumentFile.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "ImageFile.h"
#include "ImageImport.h"
#include "irc/IrcCommandLine.h"
#include "PictureExport.h"
#include "ZoomSteps.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

const QString Usage = QStringLiteral(
    "Uso:\n"
    "  Tesselvo --import-image IMMAGINE --width N [--colours 16|99] [--dither] USCITA.txt\n"
    "  Tesselvo --export-png DOCUMENTO.txt USCITA.png [--zoom P]\n"
    "  Tesselvo --send-irc ircs://SERVER:PORTA/#CANALE --nick NICK [--pace MS] [--sasl ACCOUNT]\n"
    "           [--insecure-plain] DOCUMENTO.txt   (password da TESSELVO_IRC_PASSWORD o dallo standard input)\n"
    "  Tesselvo [DOCUMENTO.txt]   (apre l'editor)");

// A mistake in the arguments: told with the usage lines.
struct EUsage : std::runtime_error {
    explicit EUsage(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A failing input or output: told as it is.
struct EFailure : std::runtime_error {
    explicit EFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct TArguments {
    std::map<QString, QString> Values; // options with a value, by name
    bool Dither = false;
    bool Help = false;
    bool InsecurePlain = false;
    QStringList Files;                 // arguments that are no options
};

bool TakesValue(const QString& option)
{
    return option == u"--import-image" || option == u"--export-png" || option == u"--width" ||
           option == u"--colours" || option == u"--zoom" || IrcCommandOptions.contains(option);
}

TArguments Parse(const QStringList& arguments)
{
    TArguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (!argument.startsWith(u"--") || argument.size() == 2) {
            parsed.Files.append(argument);
            continue;
        }
        std::optional<QString> value;
        if (const qsizetype equals = argument.indexOf(u'='); equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
        }
        if (argument == u"--colors")
            argument = QStringLiteral("--colours");
        if (argument == u"--dither" || argument == u"--help" || argument == u"--insecure-plain") {
            if (value)
                throw EUsage(QStringLiteral("L'opzione %1 non vuole un valore.").arg(argument));
            (argument == u"--dither" ? parsed.Dither : argument == u"--help" ? parsed.Help : parsed.InsecurePlain) = true;
            continue;
        }
        if (!TakesValue(argument))
            throw EUsage(QStringLiteral("Opzione sconosciuta: %1").arg(argument));
        if (!value) {
            if (i + 1 >= arguments.size())
                throw EUsage(QStringLiteral("Manca il valore di %1.").arg(argument));
            value = arguments.at(++i);
        }
        if (parsed.Values.count(argument))
            throw EUsage(QStringLiteral("L'opzione %1 è data due volte.").arg(argument));
        parsed.Values[argument] = *value;
    }
    return parsed;
}

// `refusal` names what was wrong ("Larghezza non valida").
int WholeNumber(const QString& text, int min, int max, const QString& refusal)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        throw EUsage(QStringLiteral("%1: \"%2\" (serve un numero intero da %3 a %4).")
                         .arg(refusal, text)
                         .arg(min)
                         .arg(max));
    return value;
}

void AllowOnly(const TArguments& arguments, const QString& conversion, std::initializer_list<const char*> allowed)
{
    for (const auto& [option, value] : arguments.Values) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return option == QLatin1String(name); });
        if (!known)
            throw EUsage(QStringLiteral("L'opzione %1 non vale con %2.").arg(option, conversion));
    }
}

QString OneOutput(const TArguments& arguments)
{
    if (arguments.Files.isEmpty())
        throw EUsage(QStringLiteral("Manca il file da scrivere."));
    if (arguments.Files.size() > 1)
        throw EUsage(QStringLiteral("Troppi file: \"%1\" (se ne scrive uno solo).")
                         .arg(arguments.Files.join(QStringLiteral("\", \""))));
    return arguments.Files.front();
}

void WriteOutput(const QString& name, std::string_view bytes)
{
    try {
        WriteFileSafely(name, bytes);
    } catch (const EInOutError& e) {
        throw EFailure(QStringLiteral("Impossibile scrivere il file: %1\n%2")
                           .arg(QString::fromStdString(e.what()), QDir::toNativeSeparators(name)));
    }
}

void ImportImage(const TArguments& arguments)
{
    const QString conversion = QStringLiteral("--import-image");
    AllowOnly(arguments, conversion, {"--import-image", "--width", "--colours"});
    const auto width = arguments.Values.find(QStringLiteral("--width"));
    if (width == arguments.Values.end())
        throw EUsage(QStringLiteral("Manca --width N, la larghezza in celle (da 1 a %1).").arg(TPicture::MaxCols));
    TImageImportOptions options;
    options.Width = WholeNumber(width->second, 1, TPicture::MaxCols, QStringLiteral("Larghezza non valida"));
    if (const auto colours = arguments.Values.find(QStringLiteral("--colours")); colours != arguments.Values.end()) {
        if (colours->second != u"16" && colours->second != u"99")
            throw EUsage(QStringLiteral("Numero di colori non valido: \"%1\" (16 oppure 99).").arg(colours->second));
        options.Colors = colours->second.toInt();
    }
    options.Dither = arguments.Dither ? EDither::FloydSteinberg : EDither::None;
    const QString output = OneOutput(arguments);

    QImage image;
    try {
        image = ReadImageFile(arguments.Values.at(conversion));
    } catch (const EImageError& e) {
        throw EFailure(QString::fromStdString(e.what()));
    }
    const TPicture picture = ImageToPicture(ImageViewOf(image), options);
    std::ostringstream text;
    WriteDocument(text, picture);
    WriteOutput(output, text.view());
}

void SendIrc(const TArguments& arguments)
{
    if (arguments.Dither)
        throw EUsage(QStringLiteral("L'opzione --dither non vale con --send-irc."));
    AllowOnly(arguments, QStringLiteral("--send-irc"), {"--send-irc", "--nick", "--pace", "--sasl"});
    try {
        SendIrcCommand(arguments.Values, arguments.Files, arguments.InsecurePlain, PasswordFromStandardInput);
    } catch (const TIrcCommandError& e) {
        if (e.Usage)
            throw EUsage(e.Message);
        throw EFailure(e.Message);
    }
}

void ExportPng(const TArguments& arguments)
{
    const QString conversion = QStringLiteral("--export-png");
    if (arguments.Dither)
        throw EUsage(QStringLiteral("L'opzione --dither non vale con %1.").arg(conversion));
    AllowOnly(arguments, conversion, {"--export-png", "--zoom"});
    int zoom = ZoomSteps::Normal;
    if (const auto value = arguments.Values.find(QStringLiteral("--zoom")); value != arguments.Values.end())
        zoom = WholeNumber(value->second, ZoomSteps::Min, ZoomSteps::Max, QStringLiteral("Ingrandimento non valido"));
    const QString output = OneOutput(arguments);
    const QString input = arguments.Values.at(conversion);

    // Read as the editor opens a document: the encoding its bytes suggest.
    const auto cannotRead = [&](int error) {
        return EFailure(QStringLiteral("Impossibile leggere il documento: %1\n%2")
                            .arg(QString::fromStdString(InOutErrorMessage(error)), QDir::toNativeSeparators(input)));
    };
    TFileReader file;
    if (const int error = file.Open(input))
        throw cannotRead(error);
    const ETextEncoding encoding = GuessEncoding(file.Stream());
    if (file.ReadError() != 0)
        throw cannotRead(file.ReadError());
    if (const int error = file.Open(input))
        throw cannotRead(error);
    TPicture picture;
    ReadDocument(file.Stream(), picture, {}, encoding);
    if (file.ReadError() != 0)
        throw cannotRead(file.ReadError());
    picture.Resize(std::max(picture.Cols(), 1), std::max(picture.Rows(), 1));

    std::string png;
    try {
        png = PngBytes(PictureExportImage(picture, zoom));
    } catch (const EInOutError& e) {
        throw EFailure(QString::fromStdString(e.what()));
    }
    WriteOutput(output, png);
}

} // namespace

bool IsCommandLineRun(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strncmp(argv[i], "--", 2) == 0)
            return true;
    }
    return false;
}

int RunCommandLine(const QStringList& arguments, QTextStream& errors)
{
    try {
        const TArguments parsed = Parse(arguments);
        if (parsed.Help) {
            errors << Usage << Qt::endl;
            return 0;
        }
        const bool import = parsed.Values.count(QStringLiteral("--import-image")) > 0;
        const bool png = parsed.Values.count(QStringLiteral("--export-png")) > 0;
        if (parsed.Values.count(QStringLiteral("--send-irc")) > 0 && !import && !png) {
            SendIrc(parsed);
            return 0;
        }
        if (parsed.InsecurePlain)
            throw EUsage(QStringLiteral("L'opzione --insecure-plain vale solo con --send-irc."));
        if (import == png)
            throw EUsage(import ? QStringLiteral("Una conversione alla volta: --import-image oppure --export-png.")
                                : QStringLiteral("Manca la conversione: --import-image oppure --export-png."));
        import ? ImportImage(parsed) : ExportPng(parsed);
        return 0;
    } catch (const EUsage& e) {
        errors << "Tesselvo: " << QString::fromStdString(e.what()) << '\n' << Usage << Qt::endl;
    } catch (const EFailure& e) {
        errors << "Tesselvo: " << QString::fromStdString(e.what()) << Qt::endl;
    } catch (const std::bad_alloc&) {
        errors << "Tesselvo: memoria insufficiente." << Qt::endl;
    }
    return 1;
}
