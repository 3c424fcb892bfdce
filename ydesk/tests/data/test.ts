<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A catalogue of the tests' own: another language, and a text under another context. -->
<TS version="2.1" language="de">
<context>
    <name>YLocale</name>
    <message>
        <source>YDN_Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>YDN_Fast</source>
        <translation>Schnell</translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>YDN_Caption</source>
        <translation>Not from YLocale</translation>
    </message>
</context>
</TS>
