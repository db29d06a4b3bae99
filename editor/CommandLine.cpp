/*
 * Runs the program's conversions and the sending to IRC without a window. RunCommandLine parses
 * the arguments, picks the one action asked for and turns the outcome into an exit code. Each
 * action checks its options first, then reads, converts in memory and writes the output last, so a
 * mistake in the input leaves the output file untouched. Errors travel as two exceptions: EUsage,
 * told together with the usage lines, and EFailure, told alone; notices go to the same stream
 * without stopping the work.
 */
#include "CommandLine.h"

#include "DocumentFile.h"
#include "DocumentRead.h"
#include "FileWriter.h"
#include "InOutError.h"
#include "ImageFile.h"
#include "ImageImport.h"
#include "irc/IrcCommandLine.h"
#include "PictureExport.h"
#include "PictureFormats.h"
#include "ZoomSteps.h"

#include <QDir>
#include <QFileInfo>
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
    "  Tesselvo --import-image IMMAGINE --width N [--colours 16|99] [--dither] [--fit-line-bytes B] USCITA.txt\n"
    "  Tesselvo --export-png DOCUMENTO.txt USCITA.png [--zoom P] [--cells client|classic]\n"
    "                        [--encoding utf-8|ansi|utf-16le|utf-16be|cp437]\n"
    "  Tesselvo --convert INGRESSO USCITA [--plain] [--zoom P] [--cells client|classic]\n"
    "      (ingresso .txt, .ans o .asc; uscita .txt, .ans, .html o .png;\n"
    "       --plain: un'uscita .txt di soli caratteri)\n"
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

// The file a conversion reads is the value of its own option, as in --convert INPUT OUTPUT, so
// Files is left with the output alone.
struct TArguments {
    std::map<QString, QString> Values; // options with a value, by name
    // The switches without a value are kept out of Values, so AllowOnly does not see them; an
    // action that cannot use one has to test it itself.
    bool Dither = false;
    bool Help = false;
    bool Plain = false;
    bool InsecurePlain = false;
    QStringList Files;                 // arguments that are no options
};

bool TakesValue(const QString& option)
{
    // "--colors" is missing here because Parse has already respelled it as "--colours".
    return option == u"--import-image" || option == u"--export-png" || option == u"--convert" || option == u"--width" ||
           option == u"--colours" || option == u"--zoom" || option == u"--encoding" || option == u"--fit-line-bytes" ||
           option == u"--cells" || IrcCommandOptions.contains(option);
}

// Sorts the arguments into options with a value, switches and files, in whatever order they come.
// It rejects unknown, repeated and incomplete options, but leaves to the actions which options go
// together and whether the values make sense.
TArguments Parse(const QStringList& arguments)
{
    TArguments parsed;
    // The first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        // An argument with a single dash, and a bare "--", count as file names; "--" does not end
        // the options.
        if (!argument.startsWith(u"--") || argument.size() == 2) {
            parsed.Files.append(argument);
            continue;
        }
        std::optional<QString> value;
        // Only the first "=" splits: "--convert=a=b.txt" gives the value "a=b.txt". "--width="
        // gives an empty value, which still counts as given, so the next argument is not taken in
        // its place.
        if (const qsizetype equals = argument.indexOf(u'='); equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
        }
        // Done before the test for repeats, so that --colors and --colours together are refused as
        // the same option given twice.
        if (argument == u"--colors")
            argument = QStringLiteral("--colours");
        if (argument == u"--dither" || argument == u"--help" || argument == u"--plain" || argument == u"--insecure-plain") {
            if (value)
                throw EUsage(QStringLiteral("L'opzione %1 non vuole un valore.").arg(argument));
            (argument == u"--dither"  ? parsed.Dither
             : argument == u"--plain" ? parsed.Plain
             : argument == u"--help"  ? parsed.Help
                                      : parsed.InsecurePlain) = true;
            continue;
        }
        if (!TakesValue(argument))
            throw EUsage(QStringLiteral("Opzione sconosciuta: %1").arg(argument));
        if (!value) {
            if (i + 1 >= arguments.size())
                throw EUsage(QStringLiteral("Manca il valore di %1.").arg(argument));
            // The next argument is taken whatever it looks like: in "--width --dither" the width
            // becomes "--dither", which WholeNumber refuses later.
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
    // The conversion also fails on empty text, on trailing characters such as "80x" and on numbers
    // too large for an int, so all of these get the same message as a value out of range.
    if (!ok || value < min || value > max)
        throw EUsage(QStringLiteral("%1: \"%2\" (serve un numero intero da %3 a %4).")
                         .arg(refusal, text)
                         .arg(min)
                         .arg(max));
    return value;
}

// Refuses an option that Parse knows but this action does not use, rather than ignoring it. The
// action's own option must be in the list as well, since it is among the values.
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
    // File errors have to become EFailure here, because RunCommandLine does not catch EInOutError;
    // the same holds for the other try blocks in the actions.
    try {
        WriteFileSafely(name, bytes);
    } catch (const EInOutError& e) {
        throw EFailure(QStringLiteral("Impossibile scrivere il file: %1\n%2")
                           .arg(QString::fromStdString(e.what()), QDir::toNativeSeparators(name)));
    }
}

// The file encodings a document may be read in, by their names on the command line.
EFileEncoding EncodingNamed(const QString& name)
{
    const std::pair<const char*, EFileEncoding> names[] = {
        {"utf-8", EFileEncoding::Utf8},       {"utf8", EFileEncoding::Utf8},
        {"ansi", EFileEncoding::Ansi},        {"windows-1252", EFileEncoding::Ansi},
        {"utf-16le", EFileEncoding::Utf16Le}, {"utf-16be", EFileEncoding::Utf16Be},
        {"cp437", EFileEncoding::Cp437},
    };
    // Letter case does not matter: "UTF-8" and "utf8" both choose UTF-8.
    for (const auto& [text, encoding] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return encoding;
    throw EUsage(QStringLiteral("Codifica sconosciuta: \"%1\" (utf-8, ansi, utf-16le, utf-16be oppure cp437).")
                     .arg(name));
}

void ImportImage(const TArguments& arguments, QTextStream& errors)
{
    const QString conversion = QStringLiteral("--import-image");
    AllowOnly(arguments, conversion, {"--import-image", "--width", "--colours", "--fit-line-bytes"});
    const auto width = arguments.Values.find(QStringLiteral("--width"));
    if (width == arguments.Values.end())
        throw EUsage(QStringLiteral("Manca --width N, la larghezza in celle (da 1 a %1).").arg(TPicture::MaxCols));
    TImageImportOptions options;
    options.Width = WholeNumber(width->second, 1, TPicture::MaxCols, QStringLiteral("Larghezza non valida"));
    if (const auto colours = arguments.Values.find(QStringLiteral("--colours")); colours != arguments.Values.end()) {
        // Compared as text, so "016" is refused too, and the conversion to a number below cannot
        // fail.
        if (colours->second != u"16" && colours->second != u"99")
            throw EUsage(QStringLiteral("Numero di colori non valido: \"%1\" (16 oppure 99).").arg(colours->second));
        options.Colors = colours->second.toInt();
    }
    options.Dither = arguments.Dither ? EDither::FloydSteinberg : EDither::None;
    std::optional<int> lineBytes;
    if (const auto fit = arguments.Values.find(QStringLiteral("--fit-line-bytes")); fit != arguments.Values.end())
        lineBytes = WholeNumber(fit->second, 1, 1'000'000, QStringLiteral("Lunghezza di riga non valida"));
    // Asked for before the image is read, so that a missing output name is told at once and not
    // after the work.
    const QString output = OneOutput(arguments);

    QImage image;
    try {
        // The option is certain to be there, since RunCommandLine comes here only when it was
        // given; at() therefore does not throw.
        image = ReadImageFile(arguments.Values.at(conversion), options.Width);
    } catch (const EImageError& e) {
        throw EFailure(QString::fromStdString(e.what()));
    }
    if (lineBytes) {
        // The width asked for gives way to the one found here, whose lines keep within the byte
        // limit; 0 means that no width does.
        const int width = FitImportWidth(ImageViewOf(image), options, *lineBytes);
        if (width == 0)
            throw EFailure(QStringLiteral("Nessuna larghezza dà righe di al massimo %1 byte.").arg(*lineBytes));
        options.Width = width;
    }
    const TPicture picture = ImageToPicture(ImageViewOf(image), options);
    // A tall image is narrowed to keep within the rows a picture may have.
    if (picture.Cols() < options.Width)
        errors << "Tesselvo: "
               << QStringLiteral("l'immagine dà %1 colonne invece di %2: un disegno ha al massimo %3 righe.")
                      .arg(picture.Cols())
                      .arg(options.Width)
                      .arg(TPicture::MaxRows)
               << Qt::endl;
    // The document is composed in memory first, so the output file is not opened until the whole
    // text is ready.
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
        // The exception says by its flag which kind of mistake it is; only one in the arguments
        // brings up the usage lines.
        if (e.Usage)
            throw EUsage(e.Message);
        throw EFailure(e.Message);
    }
}

// The cell shape of a PNG, "--cells client|classic"; the client's by default.
ECellShape CellsOption(const TArguments& arguments)
{
    const auto value = arguments.Values.find(QStringLiteral("--cells"));
    if (value == arguments.Values.end())
        return ECellShape::Client;
    // An unknown name gives an empty result, not a default, so a misspelt shape is refused instead
    // of drawn in the client's.
    const std::optional<ECellShape> named = CellShapeNamed(value->second.toStdString());
    if (!named)
        throw EUsage(QStringLiteral("Forma delle celle non valida: \"%1\" (client oppure classic).").arg(value->second));
    return *named;
}

// The zoom of a PNG, "--zoom P"; 100% by default.
int ZoomOption(const TArguments& arguments)
{
    const auto value = arguments.Values.find(QStringLiteral("--zoom"));
    if (value == arguments.Values.end())
        return ZoomSteps::Normal;
    return WholeNumber(value->second, ZoomSteps::Min, ZoomSteps::Max, QStringLiteral("Ingrandimento non valido"));
}

void ExportPng(const TArguments& arguments, QTextStream& errors)
{
    const QString conversion = QStringLiteral("--export-png");
    if (arguments.Dither)
        throw EUsage(QStringLiteral("L'opzione --dither non vale con %1.").arg(conversion));
    AllowOnly(arguments, conversion, {"--export-png", "--zoom", "--cells", "--encoding"});
    const int zoom = ZoomOption(arguments);
    const ECellShape shape = CellsOption(arguments);
    // Stays empty without --encoding, in which case no encoding is imposed on the reader.
    std::optional<EFileEncoding> encoding;
    if (const auto value = arguments.Values.find(QStringLiteral("--encoding")); value != arguments.Values.end())
        encoding = EncodingNamed(value->second);
    const QString output = OneOutput(arguments);
    const QString input = arguments.Values.at(conversion);

    // Read as the window opens a document, but a file that is no text is
    // refused rather than drawn as noise.
    TDocumentRead read;
    try {
        read = ReadDocumentFile(input, encoding, true);
    } catch (const EInOutError& e) {
        throw EFailure(QStringLiteral("Impossibile leggere il documento: %1").arg(QString::fromStdString(e.what())));
    }
    // A document that was cut in reading is still exported; the user is only told.
    if (const QString notice = CutNotice(read.Read); !notice.isEmpty())
        errors << "Tesselvo: " << notice << Qt::endl;
    TPicture& picture = read.Picture;
    // Each side is raised to at least 1, so an empty document becomes a single cell and there is
    // something to draw; other sizes stay as they are.
    picture.Resize(std::max(picture.Cols(), 1), std::max(picture.Rows(), 1));

    std::string png;
    try {
        png = PngBytes(PictureExportImage(picture, zoom, shape));
    } catch (const EInOutError& e) {
        throw EFailure(QString::fromStdString(e.what()));
    }
    WriteOutput(output, png);
}

// Any readable picture to any format, both told by the files' extensions.
void Convert(const TArguments& arguments, QTextStream& errors)
{
    const QString conversion = QStringLiteral("--convert");
    if (arguments.Dither)
        throw EUsage(QStringLiteral("L'opzione --dither non vale con %1.").arg(conversion));
    AllowOnly(arguments, conversion, {"--convert", "--zoom", "--cells"});
    const int zoom = ZoomOption(arguments);
    const QString output = OneOutput(arguments);
    const QString input = arguments.Values.at(conversion);
    // The format comes from the output's name and --plain alone, so an extension that cannot be
    // written is refused before the input is read.
    const std::optional<EDocumentFormat> format = FormatOfName(output.toStdString(), arguments.Plain);
    if (!format)
        throw EUsage(QStringLiteral("Formato del file da scrivere sconosciuto: \"%1\" "
                                    "(si scrivono .txt, .ans, .html e .png).")
                         .arg(output));
    // With --plain, an output such as "a.png" is a usage error rather than a switch without
    // effect.
    if (arguments.Plain && format != EDocumentFormat::PlainText)
        throw EUsage(QStringLiteral("L'opzione --plain vale solo con un file .txt da scrivere."));
    // Stops only inputs whose extension belongs to a format that is written but not read, such as
    // .png. An extension that is not recognised passes, and ReadPictureFile then decides.
    if (const std::optional<EDocumentFormat> from = FormatOfName(input.toStdString());
        from && !IsReadable(*from))
        throw EFailure(QStringLiteral("Impossibile leggere il documento: un file %1 non è un disegno da leggere "
                                      "(si leggono .txt, .ans e .asc).\n%2")
                           .arg(QString::fromUtf8(FormatCaption(*from)), QDir::toNativeSeparators(input)));

    TLoadedPicture loaded;
    try {
        loaded = ReadPictureFile(input);
    } catch (const EInOutError& e) {
        throw EFailure(QStringLiteral("Impossibile leggere il documento: %1").arg(QString::fromStdString(e.what())));
    }
    // As for a PNG, an empty picture is given at least one cell.
    loaded.Picture.Resize(std::max(loaded.Picture.Cols(), 1), std::max(loaded.Picture.Rows(), 1));
    QString notice;
    std::string bytes;
    try {
        // The name passed on loses its folder and last extension only: "dir/a.b.txt" becomes
        // "a.b". What the format could not keep comes back in `notice`.
        bytes = PictureBytes(loaded.Picture, loaded.Info, *format, QFileInfo(input).completeBaseName(), zoom, CellsOption(arguments), &notice);
    } catch (const EInOutError& e) {
        throw EFailure(QString::fromStdString(e.what()));
    }
    // Written before the notices, so when writing fails the user reads the error alone.
    WriteOutput(output, bytes);
    // What the user should know; the conversion is done all the same.
    for (const QString& note : {SkippedEscapesNotice(loaded.Skipped), notice, CutNotice(loaded.Read)})
        if (!note.isEmpty())
            errors << "Tesselvo: " << note << Qt::endl;
}

} // namespace

// Tells whether to run without the editor: one argument starting with two dashes is enough, while
// a plain document name is not. A bare "--" counts too, and then ends in the message that the
// conversion is missing, as Parse takes it for a file.
bool IsCommandLineRun(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strncmp(argv[i], "--", 2) == 0)
            return true;
    }
    return false;
}

// Returns 0 when the action or the help was carried out and 1 after an error that was reported.
// Exceptions of kinds not caught below go on to the caller.
int RunCommandLine(const QStringList& arguments, QTextStream& errors)
{
    try {
        const TArguments parsed = Parse(arguments);
        // Help takes precedence over any action, but only once the arguments have been parsed: an
        // unknown option beside --help is still an error.
        if (parsed.Help) {
            errors << Usage << Qt::endl;
            return 0;
        }
        const bool import = parsed.Values.count(QStringLiteral("--import-image")) > 0;
        const bool png = parsed.Values.count(QStringLiteral("--export-png")) > 0;
        const bool convert = parsed.Values.count(QStringLiteral("--convert")) > 0;
        // Taken only when sending stands alone. Together with one conversion it goes on to that
        // conversion, whose AllowOnly then refuses --send-irc.
        if (parsed.Values.count(QStringLiteral("--send-irc")) > 0 && !import && !png && !convert) {
            SendIrc(parsed);
            return 0;
        }
        // Reached only when nothing is being sent on its own, so the switch has no use here.
        if (parsed.InsecurePlain)
            throw EUsage(QStringLiteral("L'opzione --insecure-plain vale solo con --send-irc."));
        // Each condition counts as 0 or 1: a sum of 0 means no conversion was given, 2 or 3 too
        // many, and the message is chosen accordingly.
        if (int(import) + int(png) + int(convert) != 1)
            throw EUsage(import || png || convert
                             ? QStringLiteral("Una conversione alla volta: --import-image, --export-png oppure --convert.")
                             : QStringLiteral("Manca la conversione: --import-image, --export-png oppure --convert."));
        if (convert)
            Convert(parsed, errors);
        else
            import ? ImportImage(parsed, errors) : ExportPng(parsed, errors);
        return 0;
    } catch (const EUsage& e) {
        errors << "Tesselvo: " << QString::fromStdString(e.what()) << '\n' << Usage << Qt::endl;
    } catch (const EFailure& e) {
        errors << "Tesselvo: " << QString::fromStdString(e.what()) << Qt::endl;
    } catch (const std::bad_alloc&) {
        errors << "Tesselvo: memoria insufficiente." << Qt::endl;
    }
    // All the handlers above come out here, after their message has been written.
    return 1;
}
