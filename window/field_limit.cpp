#include "field_limit.h"

#include <QLabel>
#include <QLineEdit>

namespace utracciax {

void SetFocus(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

QString TextCutNote() {
  return QStringLiteral("Testo inserito solo in parte: il campo tiene al massimo 32.767 caratteri.");
}

QLabel* LimitFieldLengths(const std::vector<QLineEdit*>& fields, const QLabel* like,
                          QRect place) {
  auto* note = new QLabel(like->parentWidget());
  note->setObjectName(QStringLiteral("lblTestoTroncato"));
  note->setFont(like->font());
  note->setPalette(like->palette());
  note->setTextFormat(Qt::PlainText);
  note->setAlignment(like->alignment());
  note->setWordWrap(true);
  note->setGeometry(place);
  for (QLineEdit* field : fields) {
    field->setMaxLength(kFieldMaxLength);
    // Qt cuts an insertion to what fits and tells of it with inputRejected.
    // A cut field is full; the note goes once it is not.
    QObject::connect(field, &QLineEdit::inputRejected, note, [note, field] {
      note->setText(TextCutNote());
      note->setProperty("field", QVariant::fromValue(static_cast<QObject*>(field)));
    });
    QObject::connect(field, &QLineEdit::textChanged, note, [note, field](const QString& text) {
      if (text.size() < kFieldMaxLength && note->property("field").value<QObject*>() == field)
        note->clear();
    });
  }
  return note;
}

}  // namespace utracciax
