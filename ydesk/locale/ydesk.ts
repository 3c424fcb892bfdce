<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The English texts of the translation keys that ydesk and yviewer show. -->
<TS version="2.1" language="en">
<context>
    <name>YLocale</name>
    <message>
        <source>YDN_About</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>YDN_AboutViewer</source>
        <translation>About Viewer...</translation>
    </message>
    <message>
        <source>YDN_Best</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>YDN_Browse</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>YDN_CM</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>YDN_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>YDN_Caption</source>
        <translation>Yovaro Print</translation>
    </message>
    <message>
        <source>YDN_Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>YDN_CommandCancelled</source>
        <translation>The print request was cancelled.</translation>
    </message>
    <message>
        <source>YDN_CommandSucceeded</source>
        <translation>The print request is done.</translation>
    </message>
    <message>
        <source>YDN_Contents</source>
        <translation>Contents...</translation>
    </message>
    <message>
        <source>YDN_DrawAbort</source>
        <translation>Drawing stopped.</translation>
    </message>
    <message>
        <source>YDN_DrawComplete</source>
        <translation>Drawing complete.</translation>
    </message>
    <message>
        <source>YDN_Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>YDN_Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>YDN_Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>YDN_File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>YDN_FileNameLabel</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>YDN_FileTypeLabel</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>YDN_GraphicInfo</source>
        <translation>Graphic file</translation>
    </message>
    <message>
        <source>YDN_Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>YDN_IN</source>
        <translation>in</translation>
    </message>
    <message>
        <source>YDN_ImageTooWide</source>
        <translation>The image is wider than the paper roll. Print it anyway?</translation>
    </message>
    <message>
        <source>YDN_ImageTooWideSheet</source>
        <translation>The image does not fit on the sheet. Print it anyway?</translation>
    </message>
    <message>
        <source>YDN_Inches</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>YDN_LengthLabel</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>YDN_NoBrowserFound</source>
        <translation>No help browser is configured.</translation>
    </message>
    <message>
        <source>YDN_NoSuchFile</source>
        <translation>The file does not exist, cannot be read, is a directory or is empty.</translation>
    </message>
    <message>
        <source>YDN_Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>YDN_NotEnoughConfigInfo</source>
        <translation>The printer is not configured for this file type.</translation>
    </message>
    <message>
        <source>YDN_NotSupportedFileType</source>
        <translation>Files of this type cannot be printed.</translation>
    </message>
    <message>
        <source>YDN_Open</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>YDN_PaperLabel</source>
        <translation>Paper size:</translation>
    </message>
    <message>
        <source>YDN_Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>YDN_Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>YDN_PrintOpt</source>
        <translation>Print options</translation>
    </message>
    <message>
        <source>YDN_PrintStatus</source>
        <translation>Print status</translation>
    </message>
    <message>
        <source>YDN_PrinterLabel</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>YDN_QualityLabel</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>YDN_ReverseBW</source>
        <translation>Reverse B/W</translation>
    </message>
    <message>
        <source>YDN_Rotate90</source>
        <translation>Rotate by 90°</translation>
    </message>
    <message>
        <source>YDN_SizeLabel</source>
        <translation>Image size:</translation>
    </message>
    <message>
        <source>YDN_StatusBar</source>
        <translation>Status Bar</translation>
    </message>
    <message>
        <source>YDN_UnitsLabel</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>YDN_UnknownReadError</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>YDN_Utils</source>
        <translation>Utilities</translation>
    </message>
    <message>
        <source>YDN_View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>YDN_WidthLabel</source>
        <translation>Width</translation>
    </message>
</context>
</TS>
