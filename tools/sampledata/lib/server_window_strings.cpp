/*
 * Adds the HTML messages of the shard's layouts to the caller's list of language sections, as one
 * section holding both texts.
 */
#include "tools/sampledata/lib/server_window_strings.h"

namespace sampledata {

void AddServerWindowStrings(std::vector<std::pair<std::string, SectionContent>>& sections) {
  SectionContent s;
  s.name = "cliloc64";
  s.strings = {u"<BODY TEXT=#F0E8C0 LINK=#80C0FF VLINK=#E0A0FF><B>Kestra news</B><BR>Read the "
               u"<A HREF=\"https://kestra.example/news\">news</A>, open the <A INT HREF=\"help/start\">help pages</A> "
               u"or jump to the <A HREF=\"#rules\">rules</A>.<BR><BR><I>The harbour is open again.</I><BR>"
               u"<A NAME=\"rules\"><U>Rules</U></A>: be kind, trade fair.</BODY>",
               u"<BODY LINK=#80C0FF><CENTER><H2>Rules</H2></CENTER>Be kind, trade fair, and "
               u"<A HREF=\"https://kestra.example/rules\">read them all</A>.</BODY>"};
  // A section counts as present when both name and code match; the list is then left as it was, so
  // a repeated call adds no duplicate.
  for (auto& [name, content] : sections)
    if (name == s.name && content.code == s.code) return;
  sections.emplace_back(s.name, s);
}

}  // namespace sampledata
