<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>用法：corvane [选项]... [文件]...
使用分步向导打印照片（JPEG 和 Windows 位图文件）。
启动时，这些文件将按给定的顺序添加到照片列表中。

  -h, --help     显示此帮助信息并退出
  -v, --version  显示版本信息并退出
  --             选项结束：其后的名称均视为文件，即使以短横线开头
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>请尝试执行“corvane --help”来获取更多信息。</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Corvane 团队</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>贡献者</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2，%3 x %4 像素</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 像素</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>每英寸 %1 像素</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 英寸 = 约 %2 厘米</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>列表索引越界 (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”。%2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>是%1，不是文件</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>命名管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊文件</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>位图图像无效</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG 错误 #%1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>JPEG 文件的扫描数过多（超过 %1）</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>内存不足，无法容纳 %1 x %2 像素的位图</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>无效的像素格式：每像素 %1 位</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>ImageList 索引无效</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>当前未选择默认打印机</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>所选打印机不支持此操作</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>所选打印机无效</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>打印机索引超出范围</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>无法创建作业的假脱机文件：%1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>无法写入作业的假脱机文件：%1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>文件不完整</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>转到首页(&amp;S)</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>转到末页(&amp;L)</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 上一步(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>下一步(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>完成(&amp;F)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>。</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>打印机属性</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>纸张</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>大小(&amp;Z):</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>右:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>下:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>纵向(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>横向(&amp;L)</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>打印机选项</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>打印机</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>属性(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名称(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>份数(&amp;C):</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>打印设置</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>解决冲突</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>自定义大小</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>宽度(&amp;W):</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>高度(&amp;H):</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>与其他设置冲突</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>打印机无法同时使用这些设置：%1。</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>单位(&amp;U):</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 文件</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>文件名称(&amp;N)：</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>文件类型：</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>致谢：</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>联系方式：</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>给开发者发送电子邮件</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>打开开发者的网站</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>如果您喜欢这个免费软件，请向作者进行小额捐赠...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>打开捐赠页面</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>您要退出吗？</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>要打印的照片：</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> 像素</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>欢迎使用 Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>现在，您可以随心掌控照片的打印了。</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>请单击“下一步”按钮...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>请打开图像</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>请打开一个或多个要打印的图像...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>添加...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>照片添加进度</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>要打印的照片</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>每张照片的文件名、以像素为单位的大小和选项</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>照片预览，未选择照片</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>拼版此照片...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>照片拼版</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>您可以在这里将照片拼版</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>照片数量 (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>照片数量 (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>照片间距 (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>照片间距 (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>以像素为单位</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>生成拼版</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>拼版预览，空</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>打印类型</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>请选择图像的打印方式</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>图像：</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>打印类型：</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>最大尺寸（居中）</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>拉伸至整页</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>自定义尺寸</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>以最大尺寸将照片打印在页面上，不进行拉伸。这是最常用的选项。</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>将照片拉伸打印到整个页面。请注意纵向\横向属性...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>可让您选择照片的“精确”尺寸。如果您确切知道图像的尺寸，这是最佳选择。</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>打印选项</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>请选择最终的打印选项。</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>打印机选项 </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>纸张信息 </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>图像信息</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>打印机名称：</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>打印机名称</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>页面方向：</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>其他：</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>图像居中</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>自定义尺寸</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>厘米</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>宽度单位</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>高度单位</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>注意：您也可以在打印机设置对话框中设置这些选项...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>页面尺寸：</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>打印机设置...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>打印...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>要打印的照片，尚无</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>捐赠...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>位图和 JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>%1的示意图</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>取消拼版</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>要拼版的照片：</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>拼版：</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 份，间距 %3 和 %4 像素</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>已拼版</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>是否使用这些设置打印图像？</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>正在添加照片：第 %1 张，共 %2 张</translation>
    </message>
</context>
</TS>
