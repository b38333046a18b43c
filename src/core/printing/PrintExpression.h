#pragma once
// The expressions of calculated fields. An expression is made of
//   numbers (12.5), texts in single quotes ('Page '), fields (dataset.field),
//   + - * / on numbers, & joining texts, parentheses, and the functions
//   SUM(dataset.field)      the total of the field over every row of the dataset
//   PAGESUM(dataset.field)  the total over the rows printed so far on this page
//   RUNSUM(dataset.field)   the total over the rows printed so far in the document
//   COUNT(dataset)          the number of rows
//   LINE()                  the number of the detail row being printed (1, 2, ...)
//   PAGE(), PAGES()         this page's number and the number of pages
//   UPPER(x)                the text in upper case
// Names of datasets, fields and functions are matched without regard to case.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/printing/PrintData.h"

namespace tolvek {

// What an expression is evaluated against; the renderer implements it for each item placed.
class PrintEvalContext {
 public:
  virtual ~PrintEvalContext() = default;
  // The field of the dataset's current row (the detail row being printed, or the first row).
  virtual PrintValue Field(std::string_view dataset, std::string_view field) const = 0;
  enum class Range { All, Page, Run };
  virtual Decimal Sum(std::string_view dataset, std::string_view field, Range range) const = 0;
  virtual size_t Count(std::string_view dataset) const = 0;
  virtual int Line() const = 0;
  virtual int Page() const = 0;
  virtual int Pages() const = 0;
};

struct PrintFieldRef {
  std::string dataset, field;  // field is empty for COUNT(dataset)
};

class PrintExpression {
 public:
  // Throws std::invalid_argument saying what is wrong (at most 32 levels of nesting).
  static PrintExpression Parse(std::string_view text);

  PrintExpression();
  ~PrintExpression();
  PrintExpression(PrintExpression&&) noexcept;
  PrintExpression& operator=(PrintExpression&&) noexcept;

  // The value; a failure in the arithmetic (a division by zero, an overflow, a text that is
  // not a number) gives an empty value rather than stopping the print.
  PrintValue Evaluate(const PrintEvalContext& context) const;
  // Every dataset and field the expression reads.
  std::vector<PrintFieldRef> References() const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;
};

}  // namespace tolvek
