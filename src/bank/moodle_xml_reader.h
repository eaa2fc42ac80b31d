#pragma once
// Questions from a Moodle XML file.

#include "bank/import_result.h"

#include <QByteArrayView>
#include <QString>

// multichoice (<single>, <answer fraction>) and truefalse (two answers, «Верно» and «Неверно») come in; other types
// are reported and passed over, a category with a notice. <name> names a question in the report. Texts are made plain
// in their format (html, moodle_auto_format, plain_text, markdown). A picture is the first <img> of the question text:
// "@@PLUGINFILE@@/<name>" of a base64 <file> of that text, or a "data:" URI; or, in files of Moodle 1.9, <image> with
// <image_base64>. Read with a streaming reader that expands the standard entities only.
// Throws PosterError naming the line when the bytes are not a Moodle XML file: larger than ImportLimits::FileSize,
// not well-formed XML (a binary or truncated file among them), a document type declaring entities of its own, a root
// other than <quiz>, more than ImportLimits::Questions questions.
ImportResult readMoodleXml(QByteArrayView bytes, const ImportOptions& options = {});

// The file at `path`. Throws PosterError naming the file.
ImportResult readMoodleXmlFile(const QString& path, const ImportOptions& options = {});

// readMoodleXmlFile for a file whose name ends in ".xml", readGiftFile for any other.
ImportResult readExchangeFile(const QString& path, const ImportOptions& options = {});
