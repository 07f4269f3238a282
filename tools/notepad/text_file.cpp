/*
 * Converts between an editor file's bytes and editable text. decodeText chooses Shift-JIS unless a
 * UTF-8 byte-order mark leads, records the first line ending, unifies line ends to "\n", and marks
 * the document lossy when re-encoding does not give back the input bytes. encodeText puts the
 * recorded line ending back before encoding, so loading and saving an unchanged file keeps its
 * encoding and its line ends. loadTextFile and saveTextFile add file checks and return Japanese
 * messages for the user instead of throwing, and describeFormat labels a TextFormat for display.
 */
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace logven::notepad {
namespace {

const char kShiftJisName[] = "windows-31j";
const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// Stops at the first CR or LF: "a\r\nb" gives CrLf, "a\rb" gives Cr, a trailing lone "\r" gives
// Cr, and text with neither gives CrLf.
LineEnding firstLineEnding(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') return LineEnding::Lf;
        if (text[i] == u'\r')
            return (i + 1 < text.size() && text[i + 1] == u'\n') ? LineEnding::CrLf : LineEnding::Cr;
    }
    return LineEnding::CrLf;
}

// CR LF, lone CR and lone LF all become "\n". Works on raw buffers: result files can be large.
QString unifyLineEnds(const QString& text) {
    // One allocation is enough because no line end grows: "a\r\n\rb" allocates five characters,
    // writes the four of "a\n\nb", and truncate cuts off the rest.
    QString out(text.size(), Qt::Uninitialized);
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    QChar* to = out.data();
    while (in != end) {
        if (*in == u'\r') {
            *to++ = u'\n';
            if (++in != end && *in == u'\n') ++in;
        } else {
            *to++ = *in++;
        }
    }
    out.truncate(to - out.constData());
    return out;
}

// Expects text whose only line ends are "\n", as unifyLineEnds makes it. For CrLf the output size
// is known up front, so "a\nb", with one "\n", becomes the four characters "a\r\nb".
QString applyLineEnding(const QString& text, LineEnding ending) {
    if (ending == LineEnding::Lf) return text;
    if (ending == LineEnding::Cr) return QString(text).replace(u'\n', u'\r');
    const qsizetype lines = text.count(u'\n');
    QString out(text.size() + lines, Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : text) {
        if (c == u'\n') *to++ = u'\r';
        *to++ = c;
    }
    return out;
}

// Raw encoding without line-end handling; on failure reports the first character that failed.
EncodeResult encodeRaw(const QString& text, TextEncoding encoding) {
    EncodeResult result;
    // The mark is added here, so decodeText's round-trip comparison covers it too. On error the
    // bytes are kept, but ok() is false.
    if (encoding == TextEncoding::Utf8Bom) {
        QStringEncoder enc(QStringEncoder::Utf8);
        result.bytes = kUtf8Bom + QByteArray(enc(text));
        if (enc.hasError()) result.badCharacter = QStringLiteral("?");  // only lone surrogates get here
        return result;
    }
    QStringEncoder enc(kShiftJisName);
    result.bytes = enc(text);
    if (!enc.hasError()) return result;
    // Find the culprit one character (code point) at a time; only on the failure path.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate that has a following character is taken together with it as one code
        // point.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        // A fresh encoder for each code point keeps an earlier character's error state from
        // carrying over.
        QStringEncoder one(kShiftJisName);
        (void)QByteArray(one(ch));
        if (one.hasError()) {
            result.badCharacter = ch;
            break;
        }
        i += len;
    }
    // Falls back to "?" when no single character fails on its own, so ok() still reports the
    // failure.
    if (result.badCharacter.isEmpty()) result.badCharacter = QStringLiteral("?");
    result.bytes.clear();
    return result;
}

}  // namespace

DecodedText decodeText(const QByteArray& bytes) {
    DecodedText doc;
    QString raw;
    bool decodeError = false;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.format.encoding = TextEncoding::Utf8Bom;
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        raw = dec(bytes.mid(kUtf8Bom.size()));
        decodeError = dec.hasError();
    } else {
        doc.format.encoding = TextEncoding::ShiftJis;
        QStringDecoder dec(kShiftJisName);
        raw = dec(bytes);
        decodeError = dec.hasError();
    }
    doc.format.lineEnding = firstLineEnding(raw);
    // CR and LF are single bytes in both encodings and never the second byte of a Shift-JIS
    // character, so line ends can be handled on the decoded text.
    const EncodeResult back = encodeRaw(raw, doc.format.encoding);
    // back was encoded from raw before line ends were unified, so the comparison includes the
    // original line-end bytes. A decode error, an unencodable character or any byte difference
    // marks the document lossy.
    doc.lossy = decodeError || !back.ok() || back.bytes != bytes;
    doc.text = unifyLineEnds(raw);
    return doc;
}

EncodeResult encodeText(const QString& text, const TextFormat& format) {
    return encodeRaw(applyLineEnding(text, format.lineEnding), format.encoding);
}

LoadResult loadTextFile(const QString& path) {
    LoadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("ファイル「%1」が見つかりません。").arg(path);
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("「%1」はフォルダーです。テキストファイルを指定してください。").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("ファイル「%1」を開けません。\n（%2）").arg(path, file.errorString());
        return result;
    }
    // A read error after a successful open gets its own message. An empty file decodes as empty,
    // non-lossy Shift-JIS text with CR LF.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("ファイル「%1」を読み込めません。\n（%2）").arg(path, file.errorString());
        return result;
    }
    result.document = decodeText(bytes);
    return result;
}

QString saveTextFile(const QString& path, const QString& text, const TextFormat& format) {
    const EncodeResult encoded = encodeText(text, format);
    if (!encoded.ok()) {
        const QString name = format.encoding == TextEncoding::ShiftJis ? QStringLiteral("シフトJIS")
                                                                       : QStringLiteral("UTF-8");
        return QStringLiteral("「%1」は%2で表せない文字のため、保存できません。\n"
                              "この文字を削除するか、別の文字に置き換えてください。")
            .arg(encoded.badCharacter, name);
    }
    QSaveFile file(path);
    // Without the direct-write fallback, a folder where no temporary file can be made causes open
    // to fail instead of overwriting the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("ファイル「%1」に保存できません。\n（%2）").arg(path, file.errorString());
    }
    if (file.write(encoded.bytes) != encoded.bytes.size() || !file.commit()) {
        file.cancelWriting();
        return QStringLiteral("ファイル「%1」に保存できません。\n（%2）").arg(path, file.errorString());
    }
    return {};
}

QString describeFormat(const TextFormat& format) {
    const QString enc = format.encoding == TextEncoding::Utf8Bom ? QStringLiteral("UTF-8 (BOM付き)")
                                                                : QStringLiteral("Shift-JIS");
    QString eol;
    switch (format.lineEnding) {
    case LineEnding::CrLf: eol = QStringLiteral("CR LF"); break;
    case LineEnding::Lf: eol = QStringLiteral("LF"); break;
    case LineEnding::Cr: eol = QStringLiteral("CR"); break;
    }
    // Joins encoding and line ending with a full-width space rather than parentheses.
    return enc + QStringLiteral("　") + eol;
}

}  // namespace logven::notepad
