#pragma once

#include <string>
#include <string_view>

#include "installer/installer_context.h"
#include "installer/section_state.h"

namespace installer {

// A rule that rewrites the lines of one file in place, one after the other.
class LineRule {
  public:
    virtual ~LineRule() = default;
    virtual void rewrite(std::string& line) = 0;
};

// The texts one exchange pass rewrites, each from-form into its to-form.
struct ExchangeForms {
    std::string_view pairFrom, pairTo;    // pair code at the start of a line: "29", "22"
    std::string_view commaFrom, commaTo;  // pair code after a comma: ",29", ",22"
    std::string_view braceFrom, braceTo;  // "{ 41, ", "{ 34, "
    std::string_view poolFrom, poolTo;    // "GET_POOL, {41, POOL, 0}", "GET_POOL, {34, POOL, 0}"
};

// Pass A turns country 41's data into country 34's, pass B the other way round.
extern const ExchangeForms kPassAForms;
extern const ExchangeForms kPassBForms;

// The line rules of one exchange pass over one file, line after line.
class ExchangePassLines : public LineRule {
  public:
    explicit ExchangePassLines(const ExchangeForms& forms) : forms_(forms) {}
    // Updates the section state by `line`, then rewrites it in place.
    void rewrite(std::string& line) override;
    SectionState state() const { return state_; }

  private:
    void replaceCommaForms(std::string& line) const;

    const ExchangeForms& forms_;
    SectionState state_ = SectionState::none;
};

// What became of one file written anew from another through the shared streams.
struct FileRewrite {
    enum class Outcome { complete, sourceNotOpened, targetNotOpened, failed };
    Outcome outcome = Outcome::complete;
    std::string why;  // unless complete
    bool complete() const { return outcome == Outcome::complete; }
};

// Reads `source` line by line through the shared input stream, rewrites each line by `rule`
// and writes it, ended by CR LF, to `target` through the shared output stream. The source is
// opened first; the target is not opened (so not truncated) unless the source is. Both streams
// are closed and in good state afterwards, whatever happened.
FileRewrite rewriteFile(InstallerContext& context, const std::string& source,
                        const std::string& target, LineRule& rule);

}  // namespace installer
