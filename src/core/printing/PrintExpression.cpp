/*
 * Parses a template expression into a tree of Nodes and evaluates it against a PrintEvalContext.
 * The Parser is recursive descent over three levels: Expr for + - and &, Term for * and /, and
 * Factor for brackets, negation, quoted text, numbers, functions and dataset.field. As a result *
 * and / bind tighter and chains group to the left. Parse throws std::invalid_argument with a
 * one-based position on bad text, while Evaluate turns any failure into std::monostate. References
 * walks the same tree to list the fields an expression reads.
 */
#include "core/printing/PrintExpression.h"

#include <cctype>
#include <stdexcept>

#include "core/base/Text.h"

namespace tolvek {

struct PrintExpression::Node {
  enum class Kind { Constant, Field, Call, Binary, Negate } kind = Kind::Constant;
  PrintValue value;  // Constant
  std::string name;  // Field: dataset; Call: function (upper case); Binary: operator
  // For Field this holds the field name; for SUM, PAGESUM, RUNSUM and COUNT it holds the dataset
  // name.
  std::string field;
  // Binary has two children, and Negate and UPPER have one. SUM-style calls keep the field name in
  // the name of a bare child node.
  std::vector<std::unique_ptr<Node>> args;
};

namespace {

using Node = PrintExpression::Node;
// Depth grows only through brackets, negation and UPPER arguments, not along a + or * chain. With
// this limit 31 nested brackets parse, and a 32nd fails with "nesting too deep".
constexpr int kMaxDepth = 32;

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  std::unique_ptr<Node> Whole() {
    auto node = Expr(0);
    Skip();
    // Text left after a complete expression is rejected; for example, "1 2" fails at position 3.
    if (pos_ != s_.size()) Fail("unexpected \"" + std::string(1, s_[pos_]) + "\"");
    return node;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument(what + " at position " + std::to_string(pos_ + 1));
  }
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Eat(char c) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  static std::unique_ptr<Node> Binary(std::string op, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Binary;
    node->name = std::move(op);
    node->args.push_back(std::move(a));
    node->args.push_back(std::move(b));
    return node;
  }
  std::unique_ptr<Node> Expr(int depth) {
    auto left = Term(depth);
    for (;;) {
      Skip();
      // The right side of each operator here comes from Term, so 1+2*3 groups as 1+(2*3), and &
      // shares the precedence of + and -.
      if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-' && s_[pos_] != '&')) return left;
      std::string op(1, s_[pos_++]);
      left = Binary(op, std::move(left), Term(depth));
    }
  }
  std::unique_ptr<Node> Term(int depth) {
    auto left = Factor(depth);
    for (;;) {
      Skip();
      if (pos_ >= s_.size() || (s_[pos_] != '*' && s_[pos_] != '/')) return left;
      std::string op(1, s_[pos_++]);
      left = Binary(op, std::move(left), Factor(depth));
    }
  }
  std::string Ident() {
    Skip();
    const size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
    if (start == pos_) Fail(pos_ < s_.size() ? "unexpected \"" + std::string(1, s_[pos_]) + "\"" : "missing value");
    return std::string(s_.substr(start, pos_ - start));
  }
  std::unique_ptr<Node> Factor(int depth) {
    if (depth >= kMaxDepth) Fail("nesting too deep");
    Skip();
    if (pos_ >= s_.size()) Fail("missing value");
    auto node = std::make_unique<Node>();
    const char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      node = Expr(depth + 1);
      if (!Eat(')')) Fail("missing \")\"");
    } else if (c == '-') {
      ++pos_;
      node->kind = Node::Kind::Negate;
      node->args.push_back(Factor(depth + 1));
    } else if (c == '\'') {
      // Text runs to the next single quote with no escape, so a quote cannot appear inside text.
      const size_t close = s_.find('\'', pos_ + 1);
      if (close == std::string_view::npos) Fail("unclosed text");
      node->value = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      const size_t start = pos_;
      while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
      auto number = Decimal::TryParse(s_.substr(start, pos_ - start));
      if (!number) Fail("bad number");
      node->value = *number;
    } else {
      std::string name = Ident();
      // Function names are matched in upper case, so sum( and SUM( are the same. A name followed
      // by neither ( nor . is rejected.
      if (Eat('(')) return Call(ToUpper(name), depth);
      if (!Eat('.')) Fail("\"" + name + "\" is not dataset.field");
      node->kind = Node::Kind::Field;
      node->name = std::move(name);
      node->field = Ident();
    }
    return node;
  }
  std::unique_ptr<Node> Call(std::string name, int depth) {
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Call;
    node->name = name;
    if (name == "PAGE" || name == "PAGES" || name == "LINE") {
      if (!Eat(')')) Fail(name + "() takes nothing");
    } else if (name == "SUM" || name == "PAGESUM" || name == "RUNSUM") {
      // The dataset goes into field, and the field name rides in the name of a bare child, where
      // Eval and Collect read it back.
      node->field = Ident();  // dataset
      if (!Eat('.')) Fail(name + " needs dataset.field");
      node->args.push_back(std::make_unique<Node>());
      node->args.back()->name = Ident();
      if (!Eat(')')) Fail("missing \")\"");
    } else if (name == "COUNT") {
      node->field = Ident();
      if (!Eat(')')) Fail("missing \")\"");
    } else if (name == "UPPER") {
      node->args.push_back(Expr(depth + 1));
      if (!Eat(')')) Fail("missing \")\"");
    } else {
      // Fail throws, so unknown names never reach Eval.
      Fail("unknown function " + name);
    }
    return node;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

Decimal AsNumber(const PrintValue& value) {
  if (const auto* number = std::get_if<Decimal>(&value)) return *number;
  if (std::holds_alternative<std::monostate>(value)) return Decimal();
  // Text is parsed with ParseOrZero. A Date is not a number and throws, which Evaluate turns into
  // an empty result for the whole expression.
  if (const auto* text = std::get_if<std::string>(&value)) return Decimal::ParseOrZero(*text);
  throw std::invalid_argument("not a number");
}

PrintValue Eval(const Node& n, const PrintEvalContext& c) {
  switch (n.kind) {
    case Node::Kind::Constant: return n.value;
    case Node::Kind::Field: return c.Field(n.name, n.field);
    case Node::Kind::Negate: return -AsNumber(Eval(*n.args[0], c));
    case Node::Kind::Binary: {
      PrintValue a = Eval(*n.args[0], c), b = Eval(*n.args[1], c);
      // & joins the plain text of both sides, so numbers and dates concatenate in their unmasked
      // form.
      if (n.name == "&") return PlainText(a) + PlainText(b);
      const Decimal x = AsNumber(a), y = AsNumber(b);
      if (n.name == "+") return x + y;
      if (n.name == "-") return x - y;
      if (n.name == "*") return x * y;
      // Division by zero yields std::monostate instead of an error, and AsNumber then counts it as
      // 0, so (1/0)+5 gives 5.
      if (y.IsZero()) return std::monostate{};
      return x / y;
    }
    case Node::Kind::Call: break;
  }
  if (n.name == "PAGE") return Decimal::FromInt(c.Page());
  if (n.name == "LINE") return Decimal::FromInt(c.Line());
  if (n.name == "PAGES") return Decimal::FromInt(c.Pages());
  if (n.name == "COUNT") return Decimal::FromInt(static_cast<int64_t>(c.Count(n.field)));
  if (n.name == "UPPER") return ToUpper(PlainText(Eval(*n.args[0], c)));
  // Only SUM, PAGESUM and RUNSUM get this far, since the parser accepts no other call with a
  // dataset; RUNSUM takes the last branch.
  const auto range = n.name == "SUM"       ? PrintEvalContext::Range::All
                     : n.name == "PAGESUM" ? PrintEvalContext::Range::Page
                                           : PrintEvalContext::Range::Run;
  return c.Sum(n.field, n.args[0]->name, range);
}

void Collect(const Node& n, std::vector<PrintFieldRef>& out) {
  if (n.kind == Node::Kind::Field) out.push_back({n.name, n.field});
  // Aggregate calls report their dataset and field, with COUNT reporting an empty field, and stop,
  // since their child only carries a name. UPPER has no dataset, so the walk goes into its
  // argument.
  if (n.kind == Node::Kind::Call && !n.field.empty()) {
    out.push_back({n.field, n.name == "COUNT" ? std::string() : n.args[0]->name});
    return;
  }
  for (const auto& arg : n.args) Collect(*arg, out);
}

}  // namespace

// These special members are defined here, after Node is fully defined.
PrintExpression::PrintExpression() = default;
PrintExpression::~PrintExpression() = default;
PrintExpression::PrintExpression(PrintExpression&&) noexcept = default;
PrintExpression& PrintExpression::operator=(PrintExpression&&) noexcept = default;

PrintExpression PrintExpression::Parse(std::string_view text) {
  PrintExpression e;
  e.root_ = Parser(text).Whole();
  return e;
}

PrintValue PrintExpression::Evaluate(const PrintEvalContext& context) const {
  // A default-constructed expression has no tree and evaluates to empty.
  if (!root_) return std::monostate{};
  try {
    return Eval(*root_, context);
  } catch (const std::exception&) {
    return std::monostate{};
  }
}

std::vector<PrintFieldRef> PrintExpression::References() const {
  std::vector<PrintFieldRef> out;
  if (root_) Collect(*root_, out);
  return out;
}

}  // namespace tolvek
