#pragma once

#include <QByteArray>
#include <QString>

class ClientDataSet;

// The client dataset's XML data packet (DATAPACKET Version 2.0), the one
// format of every XML file of the system, as the platform's client dataset
// writes it with its XML format:
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="NOME" fieldtype="string" WIDTH="40"/>...</FIELDS><PARAMS CHANGE_LOG="1 0 4"/>
//   </METADATA><ROWDATA><ROW RowState="4" NOME="..."/></ROWDATA></DATAPACKET>
//
// (one line, no line breaks). Field types: string (WIDTH), i2, i4, i8, r8,
// r8 SUBTYPE="Money" (currency), fixed (DECIMALS, WIDTH), date (yyyymmdd),
// time (hh:nn:sszzz), dateTime (yyyymmddThh:nn:sszzz), boolean (TRUE/FALSE),
// bin.hex SUBTYPE="Text" (memo, as text) and SUBTYPE="Binary" (base64).
// A NULL value has no attribute.
//
// Text encoding: the declaration names no encoding and the bytes are
// Windows-1252, as the platform writes its XML packets (the text in the
// Windows code page); a character that Windows-1252 cannot hold is written
// as a character reference (&#nnnn;), which every XML reader takes back.
// The reader takes a packet without an encoding declaration (or declaring
// windows-1252 / ISO-8859-1) as Windows-1252 and one declaring UTF-8 (the
// platform's UTF-8 variant) as UTF-8.
//
// Row states and the change log: a row without RowState is unchanged; 4 is
// inserted; 2 deleted; a change is written as the original row (1) followed
// by the changed row (8) holding only the fields that changed. PARAMS
// CHANGE_LOG lists one "row original-row kind" triple per change in the
// order the changes were made (rows numbered from 1; 0 when there is no
// original; a deleted row names itself). A change that made a field NULL is
// written as the deletion of the original row and the insertion of the new
// one, so that no reader can mistake the NULL for "not changed". After
// mergeChangeLog() the packet holds plain rows and an empty PARAMS.
//
// Reading applies the change log: the dataset gets the current rows (and
// keeps the log: inserted, changed and deleted rows keep their state, so a
// later save writes it again). A malformed packet throws DataSetError
// naming the fault, and the dataset stays as it was.
namespace DataPacket {

QByteArray write(const ClientDataSet &dataSet);
void read(ClientDataSet &dataSet, const QByteArray &packet);

// The file is replaced whole under its lock (TravaArquivo: a temporary file
// beside it renamed over it), or left as it was: a failure, a dataset the
// packet cannot carry included, throws ErroArquivoCompartilhado, whose
// message, in Portuguese, names the file and the cause (another user holding
// the file after the wait, permission, full disk...).
void saveToFile(const ClientDataSet &dataSet, const QString &path);
void loadFromFile(ClientDataSet &dataSet, const QString &path);

} // namespace DataPacket
