/*
 * Builds signed fiscal documents for tests by joining XML text, having xmlsec1 sign it in a
 * temporary folder and reading back what the tool wrote. SignedCTe and AuthorisedDocument fill
 * their own templates, while XmlsecSigned signs one given by the caller and SignedAgain empties an
 * existing signature before passing the text to XmlsecSigned. StatedDigest and UnwrappedSignature
 * work on text already signed. A failed signing is reported through EXPECT, which records it
 * against the running test and lets the function go on.
 */
#include "support/authorised_documents.h"

#include <gtest/gtest.h>

#include "foundation/xml/signature.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::test {

std::string SignedCTe(const std::string& value, const TestCertificate& certificate, const std::string& key) {
  constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";
  const TempDir folder;
  // The same id goes into the Id attribute and the signature element, because the signature's
  // reference finds infCte by it.
  const std::string id = "CTe" + key;
  const std::string xml = std::string("<CTe xmlns=\"") + kCte + "\"><infCte versao=\"4.00\" Id=\"" + id +
                          "\"><vPrest><vTPrest>" + value + "</vTPrest></vPrest></infCte>" + SignatureElement(id, true) +
                          "</CTe>";
  // XML without a DTD has no attribute of type ID, so --id-attr tells xmlsec1 that Id on infCte of
  // this namespace is one. Without it the reference could not be resolved.
  const ToolResult signing =
      RunTool({"xmlsec1", "--sign", "--pkcs12", certificate.pfx_file, "--pwd", certificate.password, "--id-attr:Id",
               std::string(kCte) + ":infCte", "--output", folder.File("out.xml"), folder.Write("in.xml", xml)});
  EXPECT_EQ(signing.status, 0) << signing.err;
  std::string text = ReadBytes(folder.File("out.xml"));
  // Cuts away the XML declaration before the root and the line break after it, so that the result
  // can be embedded in another document. The 6 is the length of "</CTe>".
  text = text.substr(text.find("<CTe"));
  return text.substr(0, text.rfind("</CTe>") + 6);
}

std::string StatedDigest(const std::string& signed_text) {
  // 13 is the length of "<DigestValue>", so start falls on the first character of the digest.
  const std::size_t start = signed_text.find("<DigestValue>") + 13;
  return signed_text.substr(start, signed_text.find("</DigestValue>") - start);
}

std::string AuthorisedDocument(std::string_view family, const std::string& info, const std::string& key,
                               const std::string& id_form) {
  const std::string f(family);
  const std::string lower = f == "CTe" ? "cte" : "mdfe";
  const std::string ns = "http://www.portalfiscal.inf.br/" + lower;
  const std::string signed_element = f == "CTe" ? "infCte" : "infMDFe";
  const std::string id = f + key;
  const TempDir folder;
  const TestCertificate& issuer = TestPki::Get().Issuer();
  const ToolResult signing = RunTool({"xmlsec1", "--sign", "--pkcs12", issuer.pfx_file, "--pwd", issuer.password,
                                      "--id-attr:Id", ns + ":" + signed_element, "--output", folder.File("out.xml"),
                                      folder.Write("in.xml", "<" + f + " xmlns=\"" + ns + "\">" + info +
                                                                 SignatureElement(id, true) + "</" + f + ">")});
  EXPECT_EQ(signing.status, 0) << signing.err;
  std::string document = ReadBytes(folder.File("out.xml"));
  document = document.substr(document.find("<" + f + " "));
  // The closing tag is the family's name plus the three characters "</" and ">": 6 for CTe, 7 for
  // MDFe.
  document = document.substr(0, document.rfind("</" + f + ">") + f.size() + 3);
  const std::size_t digest = document.find("<DigestValue>") + 13;
  // Read from the signed text, so that the protocol's digVal repeats the digest that xmlsec1
  // computed.
  const std::string dig_val = document.substr(digest, document.find("</DigestValue>") - digest);
  // Done after signing, since the template needs the Id as xmlsec1 is to find it. The replacement
  // changes the document's bytes but not the digest already taken.
  if (!id_form.empty()) {
    const std::string written = "Id=\"" + id + "\"";
    document.replace(document.find(written), written.size(), id_form);
  }
  return "<" + lower + "Proc xmlns=\"" + ns + "\" versao=\"" + (f == "CTe" ? "4.00" : "3.00") + "\">" + document +
         "<prot" + f + " versao=\"" + (f == "CTe" ? "4.00" : "3.00") + "\"><infProt><tpAmb>2</tpAmb><ch" + f + ">" +
         key + "</ch" + f + "><nProt>135260000000001</nProt><digVal>" + dig_val +
         "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso</xMotivo></infProt></prot" + f + "></" + lower + "Proc>";
}

std::string XmlsecSigned(const std::string& template_xml, const std::string& ns, const std::string& signed_element,
                         const TestCertificate& certificate) {
  const TempDir folder;
  const ToolResult signing =
      RunTool({"xmlsec1", "--sign", "--privkey-pem", certificate.key_file + "," + certificate.pem_file, "--id-attr:Id",
               ns + ":" + signed_element, "--output", folder.File("out.xml"), folder.Write("in.xml", template_xml)});
  EXPECT_EQ(signing.status, 0) << signing.err;
  return ReadBytes(folder.File("out.xml"));
}

std::string SignedAgain(const std::string& text, const std::string& ns, const std::string& signed_element,
                        const TestCertificate& certificate) {
  // The signature's values emptied, so that xmlsec1 takes it as its template and fills them anew.
  std::string xml = text;
  for (const std::string name : {"DigestValue", "SignatureValue", "X509Data"}) {
    const std::size_t open = xml.find("<" + name + ">");
    const std::size_t close = xml.find("</" + name + ">");
    EXPECT_TRUE(open != std::string::npos && close != std::string::npos) << name;
    // EXPECT does not leave the function, so this return keeps erase from working with npos. The
    // caller gets its text back unchanged.
    if (open == std::string::npos || close == std::string::npos) return text;
    // The start tag is the name plus two characters, so for DigestValue the erasing starts 13
    // after open and stops at close. Both tags stay, with nothing between them.
    xml.erase(open + name.size() + 2, close - open - name.size() - 2);
  }
  const std::size_t x509 = xml.find("<X509Data></X509Data>");
  // 21 is the length of the empty pair, 10 for the start tag and 11 for the end tag. The empty
  // X509Certificate inside asks xmlsec1 to write the certificate there.
  if (x509 != std::string::npos) xml.replace(x509, 21, "<X509Data><X509Certificate/></X509Data>");
  std::string signed_text = XmlsecSigned(xml, ns, signed_element, certificate);
  // The declaration and the outer line breaks are removed, so the result starts at its first
  // element as a document to be embedded must.
  if (signed_text.starts_with("<?xml")) signed_text.erase(0, signed_text.find("?>") + 2);
  while (!signed_text.empty() && (signed_text.front() == '\n' || signed_text.front() == '\r')) signed_text.erase(0, 1);
  while (!signed_text.empty() && (signed_text.back() == '\n' || signed_text.back() == '\r')) signed_text.pop_back();
  return signed_text;
}

std::string UnwrappedSignature(std::string signed_text) {
  const std::size_t from = signed_text.find("<SignatureValue>");
  const std::size_t to = signed_text.find("</Signature>", from);
  if (from != std::string::npos && to != std::string::npos) {
    std::string block = signed_text.substr(from, to - from);
    // The block runs from SignatureValue to the end of the signature and so takes in the
    // certificate too. Line breaks do not count in Base64, and SignedInfo comes before the block,
    // so the signed bytes stay as they were.
    std::erase(block, '\n');
    std::erase(block, '\r');
    signed_text.replace(from, to - from, block);
  }
  return signed_text;
}

}  // namespace tarvo::test
