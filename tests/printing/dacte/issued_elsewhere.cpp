/*
 * Supplies processed CT-e documents as another issuer's program would write them, and reads them
 * into the component's model. One XML template holds what the variants share, and Filled puts the
 * parties, the taker, the mode of transport and its details into four marks. Three functions build
 * the variants: a recipient abroad, no recipient at all, and multimodal transport. Their result is
 * plain XML text, which a test can use as it is or pass to ReadCTe to get a TCTe. Nothing is
 * shared between calls, so they can come in any order.
 */
#include "printing/dacte/issued_elsewhere.h"

#include <stdexcept>

#include "cte/document/reader.h"

namespace tarvo::printing::dacte::test {

namespace {

// The parts of the document that the variants change are marked %PARTIES%, %TOMA%, %MODAL% and %INFMODAL%.
constexpr char kTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">
  <CTe xmlns="http://www.portalfiscal.inf.br/cte">
    <infCte versao="4.00" Id="CTe35261252601815000120570010000077011987654320">
      <ide>
        <cUF>35</cUF><cCT>98765432</cCT><CFOP>7358</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>
        <mod>57</mod><serie>1</serie><nCT>7701</nCT><dhEmi>2026-12-10T08:30:00-03:00</dhEmi><tpImp>1</tpImp>
        <tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>OUTRO 2.1</verProc>
        <cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>%MODAL%</modal><tpServ>0</tpServ>
        <cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni><UFIni>SP</UFIni>
        <cMunFim>9999999</cMunFim><xMunFim>EXTERIOR</xMunFim><UFFim>EX</UFFim>
        <retira>1</retira><indIEToma>9</indIEToma><toma3><toma>%TOMA%</toma></toma3>
      </ide>
      <emit>
        <CNPJ>52601815000120</CNPJ><IE>111222333444</IE><xNome>EXPRESSO FRONTEIRA SUL LTDA</xNome>
        <enderEmit><xLgr>RODOVIA DOS BANDEIRANTES</xLgr><nro>KM 25</nro><xBairro>JARDIM DAS FLORES</xBairro>
          <cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit>
        <CRT>3</CRT>
      </emit>
      <rem>
        <CNPJ>90830166000128</CNPJ><IE>222333444555</IE><xNome>METALURGICA PAULISTA DE ELOS S.A.</xNome>
        <fone>1133221100</fone>
        <enderReme><xLgr>RUA DAS FORJAS</xLgr><nro>450</nro><xBairro>MOOCA</xBairro><cMun>3550308</cMun>
          <xMun>SAO PAULO</xMun><CEP>03105000</CEP><UF>SP</UF><cPais>1058</cPais><xPais>BRASIL</xPais></enderReme>
      </rem>%PARTIES%
      <vPrest><vTPrest>2450.00</vTPrest><vRec>2450.00</vRec></vPrest>
      <imp><ICMS><ICMS45><CST>41</CST></ICMS45></ICMS></imp>
      <infCTeNorm>
        <infCarga><vCarga>88000.00</vCarga><proPred>ELOS DE CORRENTE</proPred>
          <infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>12500.0000</qCarga></infQ></infCarga>
        <infDoc><infNFe><chave>35261290830166000128550010000123451000123458</chave></infNFe></infDoc>
        <infModal versaoModal="4.00">%INFMODAL%</infModal>
      </infCTeNorm>
    </infCte>
    <infCTeSupl><qrCodCTe><![CDATA[https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=35261252601815000120570010000077011987654320&tpAmb=1]]></qrCodCTe></infCTeSupl>
    <Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>
      <CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
      <SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>
      <Reference URI="#CTe35261252601815000120570010000077011987654320"><Transforms>
        <Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
        <Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>
        <DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>
        <DigestValue>bm90IGEgcmVhbCBkaWdlc3Q=</DigestValue></Reference></SignedInfo>
      <SignatureValue>bm90IGEgcmVhbCBzaWduYXR1cmU=</SignatureValue>
      <KeyInfo><X509Data><X509Certificate>bm90IGEgcmVhbCBjZXJ0aWZpY2F0ZQ==</X509Certificate></X509Data></KeyInfo>
    </Signature>
  </CTe>
  <protCTe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>SP-CTe-2026</verAplic>
    <chCTe>35261252601815000120570010000077011987654320</chCTe><dhRecbto>2026-12-10T08:31:02-03:00</dhRecbto>
    <nProt>135269990001234</nProt><digVal>bm90IGEgcmVhbCBkaWdlc3QgdmFsdWU=</digVal><cStat>100</cStat>
    <xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>
</cteProc>
)";

// A recipient abroad has no CNPJ, so the element is present but empty, and the address uses EX and
// 9999999 like the end of the route in the template. The text opens with a line break because its
// mark follows the closing rem tag directly.
constexpr char kForeignRecipient[] = R"(
      <dest>
        <CNPJ/><xNome>DISTRIBUIDORA PATAGONIA S.R.L.</xNome>
        <enderDest><xLgr>AVENIDA CORRIENTES</xLgr><nro>1234</nro><xBairro>SAN NICOLAS</xBairro><cMun>9999999</cMun>
          <xMun>EXTERIOR</xMun><UF>EX</UF><cPais>639</cPais><xPais>ARGENTINA</xPais></enderDest>
      </dest>)";

constexpr char kRoad[] = "<rodo><RNTRC>12345678</RNTRC></rodo>";
// Goes with modal 06, as the rodo group goes with 01. It brings what a road CT-e lacks: the COTM,
// the negotiable indicator and the insurance with its policy and endorsement.
constexpr char kMultimodal[] =
    "<multimodal><COTM>COTM-2026-0042</COTM><indNegociavel>1</indNegociavel><seg><infSeg>"
    "<xSeg>SEGURADORA ATLANTICO SUL S.A.</xSeg><CNPJ>51819093000111</CNPJ></infSeg><nApol>APOL-7788-2026</nApol>"
    "<nAver>AVERB-000991</nAver></seg></multimodal>";

// Works on a copy of the template and replaces the first occurrence of each mark, which is enough
// because each stands there once. The opening percent sign matters: without it, a search for
// MODAL% could also stop inside %INFMODAL%.
std::string Filled(const char* parties, const char* toma, const char* modal, const char* inf) {
  std::string text = kTemplate;
  for (const auto& [mark, value] : {std::pair{"%PARTIES%", parties}, std::pair{"%TOMA%", toma},
                                    std::pair{"%MODAL%", modal}, std::pair{"%INFMODAL%", inf}}) {
    const std::size_t at = text.find(mark);
    // A mark that is not found means that template and list no longer agree. Throwing with its
    // name stops the test there, instead of letting it read a document with a part left unfilled.
    if (at == std::string::npos) throw std::logic_error(mark);
    // The length covers both percent signs, so %TOMA%, six characters, becomes the bare "3"
    // between its tags.
    text.replace(at, std::string(mark).size(), value);
  }
  return text;
}

}  // namespace

// Taker 3 is the recipient, so the party abroad is also the one who pays.
std::string ForeignRecipientXml() { return Filled(kForeignRecipient, "3", "01", kRoad); }
// With no dest group the taker cannot be the recipient, so it is 0, the sender, who is in the
// template. The route still ends abroad.
std::string NoRecipientXml() { return Filled("", "0", "01", kRoad); }
// The mode's code and its group have to change together, since the code tells which group infModal
// holds.
std::string MultimodalXml() { return Filled(kForeignRecipient, "3", "06", kMultimodal); }

cte::TCTe ReadCTe(const std::string& xml) {
  cte::TCTe cte;
  // The reader fills the document it is given, so cte is declared first and outlives it.
  cte::TCTeR reader(cte);
  // Takes the XML text itself, not a file path, and has to come before LerXml, which parses what
  // was set here.
  reader.Leitor.SetArquivo(xml);
  reader.LerXml();
  return cte;
}

}  // namespace tarvo::printing::dacte::test
