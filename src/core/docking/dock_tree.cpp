/*
 * Turns a tree of docked panes into one line of text and back. A leaf is written as name:size and
 * a split as its letter and size followed by its children in brackets, as in "1;(H0:a:200,b:300)".
 * Write and Reader mirror each other, so a change of the grammar has to be made in both. Reading
 * is strict: a text that does not fit throws DockTreeError, and no partial tree is returned.
 */
#include "core/docking/dock_tree.h"

#include "core/docking/layout_text.h"

namespace vantalo {

namespace {

// Bounds the recursion of the reader, so that a deeply nested text fails instead of using up the
// stack. The root is depth 0, and a node at depth 17 is refused.
constexpr int kMaxDepth = 16;
constexpr std::string_view kPrefix = "1;";

bool IsNameChar(char c) {
    // As unsigned, bytes from 128 up count as name characters; as signed chars they would be
    // negative and fail the test.
    unsigned char u = static_cast<unsigned char>(c);
    return u > 32 && c != '(' && c != ')' && c != ',' && c != ':';
}

void Write(const DockTreeNode& node, std::string& out) {
    if (node.split == 0) {
        out += node.name;
        out += ':';
        out += std::to_string(node.size);
        return;
    }
    out += '(';
    out += node.split;
    out += std::to_string(node.size);
    out += ':';
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (i)
            out += ',';
        Write(node.children[i], out);
    }
    out += ')';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    DockTreeNode Node(int depth) {
        if (depth > kMaxDepth)
            Fail();
        DockTreeNode node;
        if (Peek() == '(') {
            ++pos_;
            node.split = Next();
            if (node.split != 'H' && node.split != 'V')
                Fail();
            node.size = Number();
            Expect(':');
            // At least one child is read, so a split with empty brackets fails in the nested call.
            do {
                node.children.push_back(Node(depth + 1));
            } while (Accept(','));
            Expect(')');
            return node;
        }
        size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        // A leaf without a name is refused, which also catches a text that ends where a node
        // should start.
        if (pos_ == start)
            Fail();
        node.name = std::string(text_.substr(start, pos_ - start));
        Expect(':');
        node.size = Number();
        return node;
    }

    bool AtEnd() const { return pos_ == text_.size(); }

  private:
    [[noreturn]] void Fail() { throw DockTreeError("damaged docking arrangement"); }
    // The NUL at the end of the text matches none of the marks the grammar expects, so Accept and
    // Expect need no test of their own for the end.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    char Next() {
        if (pos_ >= text_.size())
            Fail();
        return text_[pos_++];
    }
    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }
    void Expect(char c) {
        if (!Accept(c))
            Fail();
    }
    int Number() {
        size_t start = pos_;
        if (Peek() == '-')
            ++pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        // The fallback of -1 sends an unreadable number into the same test that refuses negative
        // sizes.
        int n = ReadLayoutInt(text_.substr(start, pos_ - start), -1);
        if (n < 0)
            Fail();
        return n;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

void Leaves(const DockTreeNode& node, std::vector<std::string>& out) {
    // Only leaves carry names, so the list holds them from left to right as the text shows them.
    if (node.split == 0) {
        out.push_back(node.name);
        return;
    }
    for (const DockTreeNode& child : node.children)
        Leaves(child, out);
}

} // namespace

std::string WriteDockTree(const DockTreeNode& root) {
    std::string out(kPrefix);
    Write(root, out);
    return out;
}

DockTreeNode ReadDockTree(std::string_view text) {
    if (text.substr(0, kPrefix.size()) != kPrefix)
        throw DockTreeError("unknown docking arrangement format");
    Reader reader(text.substr(kPrefix.size()));
    DockTreeNode root = reader.Node(0);
    // One complete node must use up the whole text; "1;a:5,b:6" stops at the comma and is refused.
    if (!reader.AtEnd())
        throw DockTreeError("damaged docking arrangement");
    return root;
}

std::vector<std::string> DockTreeLeaves(const DockTreeNode& root) {
    std::vector<std::string> out;
    Leaves(root, out);
    return out;
}

} // namespace vantalo
