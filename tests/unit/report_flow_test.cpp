#include "reports/report_layout.h"
#include "support/card_data.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A long rich text in a data band continues over as many pages as it needs, and the page
// header's rule numbers the pages from the second one on.
TEST(ReportFlow, RichTextContinuesOverPagesUnderNumberedHeaders) {
    CardData data;
    data.dm().openOrmisState();
    QString html;
    for (int i = 1; i <= 150; ++i)
        html += u"<p>%1. Учасник тестування має право ознайомитися з правилами.</p>"_s.arg(i);
    ReportTemplate t = ReportTemplate::parse(R"({"name":"rptFlow",
        "page":{"width":210,"height":297,"margins":{"left":15.9,"top":10,"right":10,"bottom":15.9}},
        "bands":[
          {"name":"H","kind":"pageHeader","height":21,"objects":[
            {"name":"Memo1","rect":[0,0,184,12],"text":"[Page#]","hAlign":"center","vAlign":"bottom"}]},
          {"name":"D","kind":"data","dataset":"fdsOrmisState","height":16,"objects":[
            {"name":"Rich1","type":"richtext","rect":[0,0,184,16],"grow":true,
             "text":""}]}]})",
                                             u"flow.json"_s);
    t.bands[1].objects[0].text = html; // one row of fdsOrmisState: the text prints once
    ReportRules rules;
    rules.beforePageHeader = [](ReportBand& header, int page, const TDM&) {
        header.objects[0].visible = page != 1;
    };
    const PreparedReport report = ReportLayout(t, data.dm(), rules).run();
    ASSERT_GT(report.pages.size(), 1);

    double next = 0, docHeight = 0;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        QString header;
        int slices = 0;
        for (const PageOp::Op& op : report.pages[p].ops) {
            if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == u"Memo1")
                header = t->runs.value(0).text;
            if (const auto* r = std::get_if<PageOp::RichText>(&op)) {
                ++slices;
                EXPECT_NEAR(r->top, next, 1e-6) << "page " << p + 1; // no gap, no overlap
                next = r->top + r->height;
                docHeight = r->document->size().height();
                // Below the header, above the bottom margin.
                EXPECT_GE(r->topLeft.y(), 10.0 + 21.0 - 1e-6);
                EXPECT_LE(r->topLeft.y() + r->height * 25.4 / r->layoutDpi, 297 - 15.9 + 1e-6);
            }
        }
        EXPECT_EQ(slices, 1) << "page " << p + 1;
        EXPECT_EQ(header, p == 0 ? QString() : QString::number(p + 1));
    }
    EXPECT_NEAR(next, docHeight, 1e-6); // the whole text was printed
}
